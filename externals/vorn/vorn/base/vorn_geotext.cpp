#include "vorn/base/vorn_geotext.h"

#include <cmath>
#include <numbers>

namespace vorn {
namespace {

constexpr double hundredthsPerDegree = 360000.0;
constexpr double hundredthsPerMinute = 6000.0;

// The angle is rounded to hundredths of a second before it is split, so a
// second that rounds up to 60 carries into the minutes and degrees.
String formatAngle(double radians, char16_t positive, char16_t negative) {
    const double degrees = radians * 180.0 / std::numbers::pi;
    const double hundredths = std::round(std::fabs(degrees) * hundredthsPerDegree);
    const double belowDegree = std::fmod(hundredths, hundredthsPerDegree);
    const double wholeDegrees = (hundredths - belowDegree) / hundredthsPerDegree;
    const double belowMinute = std::fmod(belowDegree, hundredthsPerMinute);
    const double minutes = (belowDegree - belowMinute) / hundredthsPerMinute;
    return String(u"%0\u00B0 %1'%2\" %3")
        .arg(wholeDegrees, 0, 'f', 0)
        .arg(minutes, 0, 'f', 0)
        .arg(belowMinute / 100.0, 5, 'f', 2, u'0')
        .arg(degrees >= 0 ? positive : negative);
}

}  // namespace

String formatLatitude(double radians) {
    return formatAngle(radians, u'N', u'S');
}

String formatLongitude(double radians) {
    return formatAngle(radians, u'E', u'W');
}

}  // namespace vorn
