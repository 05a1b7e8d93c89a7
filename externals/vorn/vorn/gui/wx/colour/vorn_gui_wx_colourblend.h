#pragma once

#include "vorn/base/vorn_colourrgba.h"

namespace vorn::gui::wx {

// Each of red, green, blue and alpha is from + (to - from) * t in double
// precision, truncated toward zero and kept within 0..255 (t outside 0..1
// would leave a byte); an undefined t gives from.
Colour blendRgba(const Colour& from, const Colour& to, double t);

}  // namespace vorn::gui::wx
