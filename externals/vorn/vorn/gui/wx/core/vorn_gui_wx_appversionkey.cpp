#include "vorn/gui/wx/core/vorn_gui_wx_appversionkey.h"

#include <exception>

namespace vorn::gui::wx {

namespace {

const String currentValue = "current";

}  // namespace

String formatVersion(const VersionNumber& version) {
    return String("%0.%1.%2.%3").arg(version.major).arg(version.minor).arg(version.build).arg(version.revision);
}

AppVersionKey::AppVersionKey() : key_(currentUserKey()) {}

bool AppVersionKey::open(const String& maker, const String& application) {
    if (maker.isEmpty() || application.isEmpty()) {
        return false;
    }
    String path;
    for (const String& part : {String("Software"), maker, application, String("version")}) {
        if (!path.isEmpty()) {
            path += u'\\';
        }
        path += part;
    }
    opened_ = false;
    key_ = currentUserKey();
    try {
        key_.create(path, platformsystem::registryaccess::Read | platformsystem::registryaccess::CreateSubKey |
                              platformsystem::registryaccess::SetValue);
        opened_ = true;
    } catch (const std::exception&) {
        // Answered by opened_ staying false.
    }
    return opened_;
}

String AppVersionKey::current() const {
    try {
        return opened_ && key_.hasValue(currentValue) ? key_.readString(currentValue) : String();
    } catch (const std::exception&) {
        return String();
    }
}

void AppVersionKey::setCurrent(const String& text) {
    if (!opened_) {
        return;
    }
    try {
        key_.writeString(currentValue, text);
    } catch (const std::exception&) {
        // The record is a convenience; a failed write only loses it.
    }
}

}  // namespace vorn::gui::wx
