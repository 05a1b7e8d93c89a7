#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace kestal {

// The comparison of a channel or filter property (stored under
// VID_COMPARATOR), offered by name in its choice list.
enum class EID_cid_enum : std::int32_t {
    Less = 1,
    Greater = 2,
    Equal = 3,
    NotEqual = 4,
    LessOrEqual = 5,
    GreaterOrEqual = 6,
};

// When a minimum, maximum or average filter starts again (VID_RESET_TYPE,
// element "reset_type"). Its names are translated when the table is filled,
// so they are those of the language in force at first use.
enum class FilterResetTrigger : std::uint16_t {
    RisingEdge = 0,
    FallingEdge = 1,
    LevelOn = 2,
    LevelOff = 3,
    AnyEdge = 4,
};

}  // namespace kestal

namespace vorn {
template <>
void EnumNameTable<kestal::EID_cid_enum>::fill();
template <>
void EnumNameTable<kestal::FilterResetTrigger>::fill();
}  // namespace vorn
