#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"
#include "vorn/gui/wx/core/vorn_resource.h"

namespace vorn::gui::wx {

namespace {

const std::string darkPrefix = "dark-";
const std::string plainPrefix = "__";

bool isDark() {
    return App::instance() != nullptr && App::isDarkTheme();
}

bool foundUnderPlainName(const Icon& icon) {
    return icon.source()->name().starts_with(plainPrefix);
}

}  // namespace

ResourceMissLog& ResourceMissLog::instance() {
    static ResourceMissLog log;
    return log;
}

bool ResourceMissLog::claim() {
    unsigned count = logged_.load();
    while (count < limit) {
        if (logged_.compare_exchange_weak(count, count + 1)) {
            return true;
        }
    }
    return false;
}

Icon iconFromPngResource(const std::string& resourceName, const String& label) {
    for (const std::string& name : {resourceName, plainPrefix + resourceName}) {
        if (findResource("png", name) != nullptr) {
            return Icon(std::make_shared<IconSourcePngResource>(name, imageResources()), label);
        }
    }
    return {};
}

Icon iconFromPngResource(const std::string& resourceName) {
    return iconFromPngResource(resourceName, String::fromUtf8(resourceName));
}

Icon FindPng(const std::string& name) {
    Icon icon = iconFromPngResource(name);
    if (icon.empty()) {
        ResourceMissLog::instance().log(logging::Warning, "FindPng: Resource not found: ", name);
    }
    return icon;
}

Icon loadThemedPng(const std::string& name) {
    if (!isDark()) {
        return FindPng(name);
    }
    if (Icon dark = iconFromPngResource(darkPrefix + name, String::fromUtf8(name)); !dark.empty()) {
        return dark;
    }
    Icon icon = FindPng(name);
    if (icon.empty() || foundUnderPlainName(icon)) {
        return icon;
    }
    return Icon(std::make_shared<IconSourceAutoTheme>(icon.source()), icon.name());
}

Icon loadInvertedThemedPng(const std::string& name) {
    Icon icon = FindPng(name);
    if (!isDark()) {
        return icon;
    }
    if (Icon dark = iconFromPngResource(darkPrefix + name, String::fromUtf8(name)); !dark.empty()) {
        return dark;
    }
    if (icon.empty()) {
        return icon;
    }
    auto inverted = std::make_shared<IconSourceInverted>(icon.source());
    inverted->setName(darkPrefix + name);
    return Icon(std::move(inverted), icon.name());
}

}  // namespace vorn::gui::wx
