#pragma once

#include "vorn/base/vorn_enumnametable.h"

#include <cstdint>

namespace kestal {

// Enumerations that gauge properties offer as choices. Their texts are fixed
// (never translated) and live in the process-wide vorn::EnumNameTable of each.
enum class Direction : uint8_t { Right = 0, Left = 1, Up = 2, Down = 3 };

enum class GaugeDirection : uint8_t {
    Right = 0,
    Left = 1,
    Up = 2,
    Down = 3,
    FlipX = 4,
    FlipY = 5,
    RotateCW = 6,
    RotateCCW = 7,
    Rotate180 = 8
};

enum class GaugeJustify : uint8_t { Left = 0, Centre = 1, Right = 2 };

// The four-valued mode of the text-based gauges.
enum class TextGaugeMode : uint8_t { Normal = 0, Limit = 1, Logic = 2, Direct = 3 };

}  // namespace kestal

namespace vorn {
template <>
void EnumNameTable<kestal::Direction>::fill();
template <>
void EnumNameTable<kestal::GaugeDirection>::fill();
template <>
void EnumNameTable<kestal::GaugeJustify>::fill();
template <>
void EnumNameTable<kestal::TextGaugeMode>::fill();
}  // namespace vorn
