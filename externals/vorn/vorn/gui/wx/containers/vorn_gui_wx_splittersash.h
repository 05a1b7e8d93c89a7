#pragma once

#include <wx/frame.h>

#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The translucent bar that shows where a dragged sash will land.
class SplitterHint : public wxFrame {
public:
    explicit SplitterHint(wxWindow* parent);
};

// The draggable bar between two panes. It only reports the drag; the owner
// decides where the panes go.
class SplitterSash : public Panel {
public:
    explicit SplitterSash(wxWindow* parent);
    ~SplitterSash() override;

    // Cursor and thickness for panes side by side (true) or stacked.
    void setSideBySide(bool sideBySide);
    bool sideBySide() const { return sideBySide_; }
    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }
    SplitterHint* hint() const { return hint_; }

    // The proposed position, which receivers may change.
    Signal<int&> dragMoved;
    Signal<> dragEnded;

private:
    void onLeftDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    int alongOrientation(const wxPoint& point) const;
    void placeHint();
    void endDrag();

    bool sideBySide_ = false;
    SplitterHint* hint_ = nullptr;
    wxPoint dragStartPoint_;
    int startPosition_ = 0;
    int position_ = 0;
};

}  // namespace vorn::gui::wx
