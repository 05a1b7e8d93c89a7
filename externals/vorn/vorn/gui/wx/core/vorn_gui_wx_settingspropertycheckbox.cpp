#include "vorn/gui/wx/core/vorn_gui_wx_settingspropertycheckbox.h"

#include <wx/checkbox.h>

namespace vorn::gui::wx {

void SettingsPropertyCheckBox::setValue(const Variant& value) {
    checkBox_->SetValue(value.toBool());
}

Variant SettingsPropertyCheckBox::getValue() {
    return Variant(checkBox_->GetValue());
}

}  // namespace vorn::gui::wx
