#pragma once

#include "vorn/app/vorn_settingsproperty.h"

class wxCheckBox;

namespace vorn::gui::wx {

// Binds a settings key to a check box's state, as a Bool. The check box
// must outlive the binding.
class SettingsPropertyCheckBox : public SettingsProperty {
public:
    SettingsPropertyCheckBox(const String& key, wxCheckBox* checkBox, const Variant& defaultValue = Variant())
        : SettingsProperty(key, defaultValue), checkBox_(checkBox) {}

    void setValue(const Variant& value) override;
    Variant getValue() override;

private:
    wxCheckBox* checkBox_;
};

}  // namespace vorn::gui::wx
