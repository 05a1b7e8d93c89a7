#pragma once

#include <array>
#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Digests of whole files, read through 64 MiB windows of a read-only
// mapping. A file that cannot be opened throws WinApiException; failures
// to map or read it throw EReadError with the system's error code.
class FileHash {
public:
    static constexpr std::uint64_t windowSize = 0x4000000;

    static std::array<std::uint8_t, 20> fromFile(const String& path);
    static std::array<std::uint8_t, 32> sha256FromFile(const String& path);
    static std::array<std::uint8_t, 16> md5FromFile(const String& path);
};

}  // namespace vorn
