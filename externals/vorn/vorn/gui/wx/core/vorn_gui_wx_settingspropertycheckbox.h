#pragma once

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/checkbox.h>
#include <wx/weakref.h>

#include "vorn/app/vorn_settingsproperty.h"

namespace vorn::gui::wx {

// Binds a settings key to a check box's state: a Bool, or the integer 2 for
// an undetermined three-state box. The binding watches the box and does
// nothing once it is gone.
class SettingsPropertyCheckBox : public SettingsProperty {
public:
    SettingsPropertyCheckBox(const String& key, wxCheckBox* checkBox, const Variant& defaultValue = Variant())
        : SettingsProperty(key, defaultValue), checkBox_(checkBox) {}

    // Null changes nothing; a Bool checks or clears; the numbers 0, 1 and 2
    // set that three-state value (2 only on a three-state box); other
    // values are ignored.
    void setValue(const Variant& value) override;
    // Invalid once the box is gone.
    Variant getValue() override;

private:
    wxWeakRef<wxCheckBox> checkBox_;
};

}  // namespace vorn::gui::wx
