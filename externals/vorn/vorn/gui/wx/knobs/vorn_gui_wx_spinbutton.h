#pragma once

#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

class Button;

// A narrow pair of arrow buttons, one over the other; each click is one step.
class SpinButton : public Panel {
public:
    explicit SpinButton(wxWindow* parent, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // -1 counts as 0; the arrows take the focus only under policy 0.
    void setFocusPolicy(int policy) override;

    Button* upButton() const { return upButton_; }
    Button* downButton() const { return downButton_; }

    // +1 for up, -1 for down.
    Signal<int> spun;

private:
    Button* upButton_;
    Button* downButton_;
};

}  // namespace vorn::gui::wx
