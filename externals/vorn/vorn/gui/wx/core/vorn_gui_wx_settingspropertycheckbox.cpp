#include "vorn/gui/wx/core/vorn_gui_wx_settingspropertycheckbox.h"

namespace vorn::gui::wx {

void SettingsPropertyCheckBox::setValue(const Variant& value) {
    wxCheckBox* box = checkBox_.get();
    if (box == nullptr || value.isNull() || !value.isValid()) {
        return;
    }
    if (value.type() == VariantType::Bool) {
        box->SetValue(value.toBool());
        return;
    }
    bool ok = false;
    const std::uint32_t state = value.toUInt(&ok);
    // A two-state box has no undetermined state to show.
    const std::uint32_t states = box->Is3State() ? 3 : 2;
    if (ok && state < states) {
        box->Set3StateValue(static_cast<wxCheckBoxState>(state));
    }
}

Variant SettingsPropertyCheckBox::getValue() {
    const wxCheckBox* box = checkBox_.get();
    if (box == nullptr) {
        return Variant();
    }
    const wxCheckBoxState state = box->Get3StateValue();
    if (state == wxCHK_UNDETERMINED) {
        return Variant(2);
    }
    return Variant(state == wxCHK_CHECKED);
}

}  // namespace vorn::gui::wx
