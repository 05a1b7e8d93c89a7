#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"

#include "vorn/gui/wx/core/vorn_gui_wx_settingspropertycheckbox.h"

namespace vorn::gui::wx {

CheckBox::CheckBox(wxWindow* parent, const wxString& label, long style)
    : wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, "check") {
    Bind(wxEVT_CHECKBOX, &CheckBox::onCheckBox, this, GetId());
}

std::shared_ptr<SettingsProperty> CheckBox::valueSetting(const String& key) {
    return std::make_shared<SettingsPropertyCheckBox>(key, this);
}

void CheckBox::SetValue(bool value) {
    if (applying_) {
        wxCheckBox::SetValue(value);
        return;
    }
    applyState(value ? wxCHK_CHECKED : wxCHK_UNCHECKED);
}

void CheckBox::DoSet3StateValue(wxCheckBoxState state) {
    applyState(state);
}

void CheckBox::applyState(wxCheckBoxState state) {
    if (state == Get3StateValue()) {
        return;
    }
    applying_ = true;
    wxCheckBox::DoSet3StateValue(state);
    applying_ = false;
    valueChanged.emit(state == wxCHK_CHECKED);
}

void CheckBox::onCheckBox(wxCommandEvent&) {
    clicked.emit(Get3StateValue() == wxCHK_CHECKED);
}

}  // namespace vorn::gui::wx
