#include "vorn/base/vorn_geotext.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vorn;

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

TEST(GeoText, DegreesMinutesSecondsAndHemisphere) {
    struct Case {
        double degrees;
        const char16_t* latitude;
        const char16_t* longitude;
    };
    const Case cases[] = {
        {51.5, u"51\u00B0 30'00.00\" N", u"51\u00B0 30'00.00\" E"},
        {-0.1275, u"0\u00B0 7'39.00\" S", u"0\u00B0 7'39.00\" W"},
        {0.0, u"0\u00B0 0'00.00\" N", u"0\u00B0 0'00.00\" E"},
        {-33.8568, u"33\u00B0 51'24.48\" S", u"33\u00B0 51'24.48\" W"},
        {179.0 + 59.0 / 60 + 1.25 / 3600, u"179\u00B0 59'01.25\" N", u"179\u00B0 59'01.25\" E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatLatitude(radians(c.degrees)), String(c.latitude)) << c.degrees;
        EXPECT_EQ(formatLongitude(radians(c.degrees)), String(c.longitude)) << c.degrees;
    }
}

// Seconds are rounded to hundredths; one that rounds up to 60 carries.
TEST(GeoText, SecondsRoundingUpTo60CarryIntoMinutesAndDegrees) {
    struct Case {
        double degrees;
        const char16_t* latitude;
    };
    const Case cases[] = {
        {10.0 + 29.0 / 60 + 59.994 / 3600, u"10\u00B0 29'59.99\" N"},
        {10.0 + 29.0 / 60 + 59.996 / 3600, u"10\u00B0 30'00.00\" N"},
        {-(89.0 + 59.0 / 60 + 59.999 / 3600), u"90\u00B0 0'00.00\" S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatLatitude(radians(c.degrees)), String(c.latitude)) << c.degrees;
    }
}
