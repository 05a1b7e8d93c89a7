#pragma once

#include "vorn/base/vorn_string.h"

#include <array>
#include <cstdint>

namespace kestal {

// Major, minor, patch and build of a dotted version text; parts that cannot be read are 0.
std::array<int32_t, 4> parseVersion(const vorn::String& text);

}  // namespace kestal
