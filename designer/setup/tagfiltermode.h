#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace kestal {

// How the ticked tags of a tag filter combine: an item with any of them, or
// with all of them. Stored by name ("mode") and shown as one toggle button
// per value, labelled with its name.
enum class TagFilterMode : std::int32_t { Any = 0, All = 1 };

}  // namespace kestal

namespace vorn {
template <>
void EnumNameTable<kestal::TagFilterMode>::fill();
}  // namespace vorn
