#include "designer/app/usersettings.h"

#include "vorn/system/vorn_file.h"

namespace kestal {

using vorn::String;
using vorn::Variant;

namespace {

String folderKey(const String& kind) {
    return String("folders/") + kind;
}

}  // namespace

UserSettings::UserSettings(DefaultFile) {
    const String path = filePath();
    setPath(path);
    if (vorn::pathExists(path)) {
        try {
            load(path);
        } catch (const std::exception&) {
            // Logged and kept aside by load; the defaults apply.
        }
    }
}

UserSettings& UserSettings::instance() {
    static UserSettings settings{DefaultFile{}};
    return settings;
}

String UserSettings::getString(const String& key, const String& defaultText) {
    return instance().getValue(key, Variant(defaultText)).toString();
}

String UserSettings::getLastFolder(const String& kind) {
    return getValue(folderKey(kind), Variant(String())).toString();
}

void UserSettings::setLastFolder(const String& kind, const String& folder) {
    setValue(folderKey(kind), Variant(folder));
}

}  // namespace kestal
