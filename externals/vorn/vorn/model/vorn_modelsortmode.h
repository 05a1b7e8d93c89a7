#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace vorn {

// How a sorting proxy orders its rows; stored by name.
enum class ModelSortMode : std::int32_t { None = 0, Ascending = 1, Descending = 2 };

template <>
void EnumNameTable<ModelSortMode>::fill();

}  // namespace vorn
