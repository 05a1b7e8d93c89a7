#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_registrykey.h"

namespace vorn::gui::wx {

struct VersionNumber {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t revision = 0;
};

// "major.minor.build.revision" in decimal.
String formatVersion(const VersionNumber& version);

// The record of the version that ran last: the string value "current" of the
// user's key "Software\<maker>\<application>\version". Registry failures
// never leave it: open answers false, current an empty text, setCurrent
// does nothing.
class AppVersionKey {
public:
    AppVersionKey();

    // Opens the key, creating it when missing; false when either name is
    // empty or the registry refuses.
    bool open(const String& maker, const String& application);
    // The stored version text, or "" (not opened, no value, unreadable).
    String current() const;
    void setCurrent(const String& text);

private:
    bool opened_ = false;
    RegistryKey key_;
};

}  // namespace vorn::gui::wx
