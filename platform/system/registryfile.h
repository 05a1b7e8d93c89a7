#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/registry.h"
#include "platform/system/registryhive.h"

namespace platformsystem {

// Reads a hive file into contents; a missing file is an empty hive. A
// damaged file gives InvalidData with the damage.
RegistryResult loadHiveFile(const std::string& path, HiveContents& contents);

// A change to a hive: answers an error number and sets changed when it
// altered the contents.
using HiveChange = std::function<std::int32_t(HiveContents& contents, bool& changed)>;

// Applies change to the file under an exclusive lock on "<path>.lock", so
// writers of all processes take turns. The file is replaced (temporary file,
// fsync, rename) only when the contents changed or the file was damaged; a
// damaged file is first kept as "<path>.unreadable", and the change applies
// to what could be read of it.
RegistryResult updateHiveFile(const std::string& path, const HiveChange& change);

}  // namespace platformsystem
