#include "designer/setup/gaugecolourmapstyle.h"

namespace vorn {

using kestal::GaugeColourMapStyle;

template <>
void EnumNameTable<GaugeColourMapStyle>::fill() {
    setDefaultValue(GaugeColourMapStyle::None);
    add(GaugeColourMapStyle::None, "None");
    add(GaugeColourMapStyle::Colour5, "Colour5");
    add(GaugeColourMapStyle::Colour7, "Colour7");
    add(GaugeColourMapStyle::Monochrome, "Monochrome");
    add(GaugeColourMapStyle::BlueRed, "BlueRed");
    add(GaugeColourMapStyle::BlackCyanWhite, "BlackCyanWhite");
    add(GaugeColourMapStyle::DeepSea, "DeepSea");
    add(GaugeColourMapStyle::ColourSpectrum, "ColourSpectrum");
    add(GaugeColourMapStyle::Incandescent, "Incandescent");
    add(GaugeColourMapStyle::HeatedMetal, "HeatedMetal");
    add(GaugeColourMapStyle::Sunrise, "Sunrise");
    add(GaugeColourMapStyle::SteppedColours, "SteppedColours");
    add(GaugeColourMapStyle::VisibleSpectrum, "VisibleSpectrum");
    add(GaugeColourMapStyle::Custom, "Custom");
    add(GaugeColourMapStyle::SharedPreset, "SharedPreset");
}

}  // namespace vorn
