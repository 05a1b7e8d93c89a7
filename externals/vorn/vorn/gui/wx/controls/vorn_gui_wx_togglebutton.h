#pragma once

#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"

namespace vorn::gui::wx {

// A push button that stays in when clicked and comes out with the next
// click; while on it shows the pushed colours. A click sends
// wxEVT_TOGGLEBUTTON with the value as its integer.
class ToggleButton : public Button {
public:
    ToggleButton(wxWindow* parent, const Icon& icon, const wxString& label);

    bool GetValue() const { return value_; }
    // Emits valueChanged when the value changes.
    void SetValue(bool value);

    bool isPushed() const override { return GetValue(); }
    void Command(wxCommandEvent& event) override;
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

    // After a click, with the new value.
    Signal<bool> toggled;
    // Whenever the value changes.
    Signal<bool> valueChanged;

protected:
    void onClick() override;

private:
    bool value_ = false;
};

}  // namespace vorn::gui::wx
