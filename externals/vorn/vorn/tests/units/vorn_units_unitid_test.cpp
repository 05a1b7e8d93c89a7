#include <gtest/gtest.h>

#include "vorn/units/vorn_units_unitid.h"

namespace vorn::units {
namespace {

TEST(UnitID, TextFormRoundTrips) {
    const struct {
        const char* text;
        const char* unit;
        const char* quantity;
        const char* extra;
    } cases[] = {
        {"kPa", "kPa", "", ""},
        {"pressure:kPa", "kPa", "pressure", ""},
        {"a:b:c:d", "b", "a", "c:d"},
        {":C:x", "C", "", "x"},
        {"", "", "", ""},
        {"speed:", "", "speed", ""},
    };
    for (const auto& c : cases) {
        const UnitID id{String(c.text)};
        EXPECT_EQ(id, UnitID(String(c.unit), String(c.quantity), String(c.extra))) << c.text;
        EXPECT_EQ(id.toString(), String(c.text)) << c.text;
    }
}

TEST(UnitID, PartsAreTakenAsTheyAre) {
    const UnitID id(String("a:b"), String("q"));
    EXPECT_EQ(id.unit(), String("a:b"));
    EXPECT_EQ(id.toString(), String("q:a:b"));
}

TEST(UnitId, TextForm) {
    struct Case {
        const char* text;
        const char* quantity;
        const char* unit;
        const char* extra;
        const char* printed;
    };
    const Case cases[] = {
        {"temperature:C", "temperature", "C", "", "temperature:C"},
        {"C", "", "C", "", "C"},
        {"speed:mph:x", "speed", "mph", "x", "speed:mph:x"},
        {"speed:mph:", "speed", "mph", "", "speed:mph"},
        {":kPa", "", "kPa", "", "kPa"},
    };
    for (const Case& c : cases) {
        const UnitID id{String(c.text)};
        EXPECT_EQ(id.quantity(), String(c.quantity)) << c.text;
        EXPECT_EQ(id.unit(), String(c.unit)) << c.text;
        EXPECT_EQ(id.extra(), String(c.extra)) << c.text;
        EXPECT_EQ(id.toString(), String(c.printed)) << c.text;
    }
}

}  // namespace
}  // namespace vorn::units
