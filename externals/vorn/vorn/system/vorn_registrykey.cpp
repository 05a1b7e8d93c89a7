#include "vorn/system/vorn_registrykey.h"

#include <algorithm>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

namespace vorn {

namespace {

using platformsystem::RegistryResult;

String damageText(const RegistryResult& result) {
    return tr("Registry file damaged at line %0: %1").arg(result.damagedLine).arg(String::fromUtf8(result.damage));
}

[[noreturn]] void throwRegistryError(const String& context, const RegistryResult& result) {
    throw RegistryException(result.damage.empty() ? context : context + "\n" + damageText(result), result.code);
}

// A write that replaced a damaged file: the user learns where the old one is.
void logRepair(const RegistryResult& result) {
    if (!result.keptAside.empty()) {
        const String kept = tr("The damaged file was kept as \"%1\".").arg(String::fromUtf8(result.keptAside));
        logging::log(logging::Error, damageText(result) + "\n" + kept);
    }
}

bool isBlankOrBackslash(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\\';
}

}  // namespace

RegistryKey::RegistryKey(platformsystem::Hive root, const String& machine)
    : root_(root), handle_{root, {}, hiveAccess} {
    if (machine.isEmpty() || root == platformsystem::Hive::None) {
        return;
    }
    const RegistryResult result = platformsystem::connectRegistry(root, toUtf8(machine), handle_);
    if (result.code != platformsystem::registryerror::Success) {
        throwRegistryError(tr("Failed to connect to the registry on machine: %1").arg(machine), result);
    }
}

void RegistryKey::open(const String& path, std::uint32_t access) {
    platformsystem::RegistryKeyHandle opened;
    const RegistryResult result = platformsystem::openKey(handle_.hive, toUtf8(path), access, opened);
    if (result.code != platformsystem::registryerror::Success) {
        throwRegistryError(tr("Failed to open registry path: %1").arg(path), result);
    }
    handle_ = std::move(opened);
    path_ = path;
}

void RegistryKey::create(const String& subPath, std::uint32_t access) {
    const String fullPath = joinPath(path_, subPath);
    platformsystem::RegistryKeyHandle created;
    const RegistryResult result = platformsystem::createKey(handle_.hive, toUtf8(fullPath), access, created);
    if (result.code != platformsystem::registryerror::Success) {
        throwRegistryError(tr("Failed to create registry path: %1").arg(fullPath), result);
    }
    logRepair(result);
    handle_ = std::move(created);
    path_ = fullPath;
}

bool RegistryKey::hasValue(const String& name) const {
    std::string value;
    return platformsystem::queryString(handle_, toUtf8(name), value).code == platformsystem::registryerror::Success;
}

String RegistryKey::readString(const String& name) const {
    std::string value;
    const RegistryResult result = platformsystem::queryString(handle_, toUtf8(name), value);
    if (result.code != platformsystem::registryerror::Success) {
        throwRegistryError(name.isEmpty() ? tr("Failed to query value for key %1").arg(path_)
                                          : tr("Failed to query value: %1\\%2").arg(path_).arg(name),
                           result);
    }
    return String::fromUtf8(value);
}

void RegistryKey::writeString(const String& name, const String& value) {
    const RegistryResult result = platformsystem::setString(handle_, toUtf8(name), toUtf8(value));
    if (result.code != platformsystem::registryerror::Success) {
        throwRegistryError(tr("Failed to set value: %1\\%2").arg(path_).arg(name), result);
    }
    logRepair(result);
}

String RegistryKey::joinPath(const String& keyPath, const String& subPath) {
    return keyPath.isEmpty() ? subPath : normalisePath(keyPath + u"\\" + subPath);
}

String RegistryKey::normalisePath(const String& path) {
    std::u16string text = path.str();
    std::replace(text.begin(), text.end(), u'/', u'\\');
    std::u16string result;
    std::size_t i = 0;
    while (i < text.size() && isBlankOrBackslash(text[i])) {
        ++i;
    }
    for (; i < text.size(); ++i) {
        if (text[i] != u'\\' || result.empty() || result.back() != u'\\') {
            result += text[i];
        }
    }
    if (!result.empty() && result.back() == u'\\') {
        result.pop_back();
    }
    return String(std::move(result));
}

const RegistryKey& classesRootKey() {
    static const RegistryKey key(platformsystem::Hive::ClassesRoot);
    return key;
}

const RegistryKey& currentUserKey() {
    static const RegistryKey key(platformsystem::Hive::CurrentUser);
    return key;
}

const RegistryKey& localMachineKey() {
    static const RegistryKey key(platformsystem::Hive::LocalMachine);
    return key;
}

}  // namespace vorn
