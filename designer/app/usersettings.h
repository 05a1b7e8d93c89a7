#pragma once

#include "vorn/app/vorn_settings.h"

namespace kestal {

// The designer's settings store over "user_settings.xml" in the user folder.
class UserSettings : public vorn::Settings {
public:
    using vorn::Settings::Settings;

    // The process-wide store, made on first use from the default file. A
    // file that cannot be read is reported and kept aside; the store then
    // starts empty.
    static UserSettings& instance();

    // The text stored under key in the process-wide store, or defaultText.
    static vorn::String getString(const vorn::String& key, const vorn::String& defaultText);

    // The folder last used for a kind of file, under "folders/" + kind.
    vorn::String getLastFolder(const vorn::String& kind) override;
    void setLastFolder(const vorn::String& kind, const vorn::String& folder) override;

private:
    struct DefaultFile {};
    explicit UserSettings(DefaultFile);
};

}  // namespace kestal
