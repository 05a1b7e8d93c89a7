#include "vorn/gui/wx/controls/vorn_gui_wx_radiobutton.h"

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

// Under the dark theme the desktop's dark variant draws the mark; the button
// takes the theme's face and text colours.
RadioButton::RadioButton(wxWindow* parent, const wxString& label, long style)
    : wxRadioButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                    "radioButton") {
    SetForegroundColour(getThemeColour(18));
    if (App::isDarkTheme()) {
        SetBackgroundColour(getThemeColour(15));
    }
    Bind(wxEVT_RADIOBUTTON, &RadioButton::onRadioButton, this);
}

void RadioButton::SetValue(bool value) {
    if (value == GetValue()) {
        return;
    }
    wxRadioButton::SetValue(value);
    valueChanged.emit(value);
}

bool RadioButton::Enable(bool enable) {
    if (!wxRadioButton::Enable(enable)) {
        return false;
    }
    Refresh();
    return true;
}

void RadioButton::onRadioButton(wxCommandEvent& event) {
    event.Skip();
    clicked.emit();
    userValueChanged.emit(GetValue());
}

}  // namespace vorn::gui::wx
