#include "designer/setup/gaugecolourmapstyle.h"
#include "designer/setup/tagfiltermode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kestal {

// The names are what colour maps and saved tag filters hold.
TEST(SetupChoiceTables, ColourMapStylesAndTagFilterModes) {
    using Entries = std::vector<std::pair<vorn::String, std::int32_t>>;
    EXPECT_EQ(vorn::EnumNameTable<GaugeColourMapStyle>::instance().entries(), (Entries{{"None", 0},
                                                                                       {"Colour5", 1},
                                                                                       {"Colour7", 2},
                                                                                       {"Monochrome", 3},
                                                                                       {"BlueRed", 4},
                                                                                       {"BlackCyanWhite", 5},
                                                                                       {"DeepSea", 6},
                                                                                       {"ColourSpectrum", 7},
                                                                                       {"Incandescent", 8},
                                                                                       {"HeatedMetal", 9},
                                                                                       {"Sunrise", 10},
                                                                                       {"SteppedColours", 11},
                                                                                       {"VisibleSpectrum", 12},
                                                                                       {"Custom", 13},
                                                                                       {"SharedPreset", 14}}));
    EXPECT_EQ(vorn::EnumNameTable<TagFilterMode>::instance().entries(), (Entries{{"Any", 0}, {"All", 1}}));
    GaugeColourMapStyle style = GaugeColourMapStyle::Custom;
    EXPECT_TRUE(vorn::EnumNameTable<GaugeColourMapStyle>::instance().valueOf("deepsea", style));
    EXPECT_EQ(style, GaugeColourMapStyle::DeepSea);
    TagFilterMode mode = TagFilterMode::All;
    EXPECT_FALSE(vorn::EnumNameTable<TagFilterMode>::instance().valueOf("Some", mode));
    EXPECT_EQ(mode, TagFilterMode::Any);
}

}  // namespace kestal
