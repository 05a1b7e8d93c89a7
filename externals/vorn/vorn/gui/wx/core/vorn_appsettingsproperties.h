#pragma once

#include "vorn/app/vorn_settingsproperty.h"

namespace vorn {

// Loads or saves the list against the application's settings store. Throws
// std::logic_error when no application exists.
void loadSettingsProperties(SettingsPropertyList& list);
void saveSettingsProperties(SettingsPropertyList& list);

}  // namespace vorn
