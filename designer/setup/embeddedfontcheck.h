#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/base/vorn_string.h"

#include <vector>

namespace kestal {

// Checks that every vector-font gauge names a font the setup embeds (the
// gauges of the embedded-font screen), and marks the embedded fonts in use.
class EmbeddedFontCheck {
public:
    // The item under which the embedded-font screen is sought.
    explicit EmbeddedFontCheck(TV5_ITEM displayNode);

    // Collects the embedded fonts and clears their in-use marks.
    void collectFonts();
    // Marks the font a vector-font gauge (or group member) uses; throws
    // vorn::Exception when the setup does not embed it.
    void checkGauge(TV5_ITEM gauge);

private:
    TV5_ITEM displayNode_;
    std::vector<vorn::String> names_;
    std::vector<TV5_ITEM> gauges_;
};

}  // namespace kestal
