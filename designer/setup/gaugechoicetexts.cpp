#include "designer/setup/gaugechoicetexts.h"

namespace vorn {

using kestal::Direction;
using kestal::GaugeDirection;
using kestal::GaugeJustify;
using kestal::TextGaugeMode;

template <>
void EnumNameTable<Direction>::fill() {
    add(Direction::Right, "Right");
    add(Direction::Left, "Left");
    add(Direction::Up, "Up");
    add(Direction::Down, "Down");
}

template <>
void EnumNameTable<GaugeDirection>::fill() {
    add(GaugeDirection::Right, "Right");
    add(GaugeDirection::Left, "Left");
    add(GaugeDirection::Up, "Up");
    add(GaugeDirection::Down, "Down");
    add(GaugeDirection::FlipX, "Flip X");
    add(GaugeDirection::FlipY, "Flip Y");
    add(GaugeDirection::RotateCW, "Rotate CW");
    add(GaugeDirection::RotateCCW, "Rotate CCW");
    add(GaugeDirection::Rotate180, "Rotate 180");
}

template <>
void EnumNameTable<GaugeJustify>::fill() {
    add(GaugeJustify::Left, "Left");
    add(GaugeJustify::Centre, "Centre");
    add(GaugeJustify::Right, "Right");
}

template <>
void EnumNameTable<TextGaugeMode>::fill() {
    add(TextGaugeMode::Normal, "Normal");
    add(TextGaugeMode::Limit, "Limit");
    add(TextGaugeMode::Logic, "Logic");
    add(TextGaugeMode::Direct, "Direct");
}

}  // namespace vorn
