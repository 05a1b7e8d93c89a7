#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

// An angle given in radians as degrees, minutes and seconds with a
// hemisphere letter: "51° 30'00.00" N". Zero counts as north and east.
String formatLatitude(double radians);
String formatLongitude(double radians);

}  // namespace vorn
