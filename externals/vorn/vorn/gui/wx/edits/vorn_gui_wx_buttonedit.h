#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

namespace vorn::gui::wx {

class Button;
class TextEdit;

// A text edit with a small button at its right end: the base of the fields
// that pair a value with a chooser, which they open on the button's click.
class ButtonEdit : public Panel {
public:
    ButtonEdit(wxWindow* parent, const String& text, const wxString& buttonLabel, long editStyle = 0);

    String value() const;
    virtual void setValue(const String& text);

    TextEdit* edit() const { return edit_; }
    Button* button() const { return button_; }

    // The edit and the button take the panel's font.
    bool SetFont(const wxFont& font) override;

protected:
    // The edit shows the panel's tip too.
    void DoSetToolTip(wxToolTip* tip) override;

private:
    void sizeChildren(const wxString& buttonLabel);

    // Children of the panel, destroyed with it.
    TextEdit* edit_;
    Button* button_;
};

}  // namespace vorn::gui::wx
