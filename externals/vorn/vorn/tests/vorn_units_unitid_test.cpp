#include <gtest/gtest.h>

#include "vorn_units_unitid.h"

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

}  // namespace
}  // namespace vorn::units
