#include <gtest/gtest.h>

#include <algorithm>

#include "oxa_unitsautocomplete.h"
#include "vorn_units_builtinunits.h"

namespace oxa {
namespace {

using vorn::String;
using vorn::units::builtinUnits;
using vorn::units::UnitID;

const vorn::units::UnitsModel& units() {
    static const vorn::units::UnitsModel copy = builtinUnits();
    return copy;
}

// The descriptions of the rows that fit text, empty row first.
std::vector<String> fitting(const String& text, const String& filter = String()) {
    const UnitsAutoCompleteRows rows = unitsAutoCompleteRows(units(), filter, true);
    std::vector<String> descriptions;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (completionFits(rows, text, row)) {
            descriptions.push_back(unitDescription(rows[static_cast<std::size_t>(row)].unit));
        }
    }
    return descriptions;
}

bool contains(const std::vector<String>& list, const char* text) {
    return std::find(list.begin(), list.end(), String(text)) != list.end();
}

TEST(UnitsAutoComplete, Descriptions) {
    EXPECT_EQ(unitDescription(units().find(UnitID("pressure:kPa"))), String("pressure:kPa [kPa, Kilopascal]"));
    EXPECT_TRUE(unitDescription(nullptr).isEmpty());
    EXPECT_EQ(unitDescription(UnitID("speed:km/h"), units()), String("speed:km/h [km/h, Kilometres / Hour]"));
    EXPECT_TRUE(unitDescription(UnitID("kph"), units()).isEmpty());
}

TEST(UnitsAutoComplete, RowsInBuildOrder) {
    const UnitsAutoCompleteRows all = unitsAutoCompleteRows(units(), String(), true);
    ASSERT_EQ(all.size(), 222U);
    EXPECT_EQ(all[0].unit, nullptr);
    EXPECT_EQ(all[0].quantity, nullptr);
    EXPECT_EQ(all[1].quantity->id, String("unitless"));
    EXPECT_EQ(unitsAutoCompleteRows(units(), String(), false).size(), 221U);
    const UnitsAutoCompleteRows speed = unitsAutoCompleteRows(units(), "speed", true);
    ASSERT_EQ(speed.size(), 8U);
    EXPECT_EQ(speed[1].unit->id.toString(), String("speed:m/s"));
    EXPECT_EQ(unitsAutoCompleteRows(units(), "Speed", true).size(), 1U);
}

TEST(UnitsAutoComplete, TypedTextFilters) {
    const std::vector<String> pres = fitting("pres");
    EXPECT_TRUE(pres.front().isEmpty());
    EXPECT_EQ(std::count_if(pres.begin(), pres.end(), [](const String& d) { return d.startsWith("pressure:"); }), 17);
    EXPECT_EQ(std::count_if(pres.begin(), pres.end(), [](const String& d) { return d.startsWith("pressure_gauge:"); }),
              16);
    EXPECT_FALSE(contains(pres, "speed:m/s [m/s, Metres / Second]"));
    const std::vector<String> kpa = fitting("KPA");
    EXPECT_EQ(kpa, (std::vector<String>{String(), "pressure:kPa [kPa, Kilopascal]",
                                        "pressure_gauge:kPa(g) [kPa(g), Kilopascal (gauge)]"}));
    // Aliases and display units do not make a row fit.
    EXPECT_FALSE(contains(fitting("KPH"), "speed:km/h [km/h, Kilometres / Hour]"));
    EXPECT_EQ(fitting(String()).size(), 222U);
    EXPECT_EQ(fitting("a-text-longer-than-every-candidate-of-the-table"), std::vector<String>{String()});
    // The empty row, km/h, km/s and kt.
    EXPECT_EQ(fitting("k", "speed").size(), 4U);
}

TEST(UnitsAutoComplete, AscendingDescriptionsGroupByQuantity) {
    std::vector<String> k = fitting("k");
    std::stable_sort(k.begin(), k.end(), [](const String& a, const String& b) { return compareNoCase(a, b) < 0; });
    EXPECT_TRUE(k.front().isEmpty());
    const auto lastPressure = std::find_if(k.rbegin(), k.rend(), [](const String& d) { return d.startsWith("pressure:"); });
    const auto firstSpeed = std::find_if(k.begin(), k.end(), [](const String& d) { return d.startsWith("speed:"); });
    ASSERT_NE(lastPressure, k.rend());
    ASSERT_NE(firstSpeed, k.end());
    EXPECT_LT(lastPressure.base() - k.begin(), firstSpeed - k.begin() + 1);
}

TEST(UnitsAutoComplete, RowsOutOfRangeNeverFit) {
    const UnitsAutoCompleteRows rows = unitsAutoCompleteRows(units(), String(), true);
    EXPECT_FALSE(completionFits(rows, String(), -1));
    EXPECT_FALSE(completionFits(rows, String(), static_cast<int>(rows.size())));
}

TEST(UnitsAutoComplete, CaseFreeComparison) {
    EXPECT_EQ(compareNoCase("Angle", "area"), -1);
    EXPECT_EQ(compareNoCase("AREA", "area"), 0);
    EXPECT_EQ(compareNoCase("ab", "abc"), -1);
    EXPECT_TRUE(startsWithNoCase(String(), String()));
    EXPECT_TRUE(startsWithNoCase(String(), "x"));
    EXPECT_FALSE(startsWithNoCase("xy", "x"));
    EXPECT_TRUE(startsWithNoCase("PRES", "pressure"));
}

}  // namespace
}  // namespace oxa
