#include <gtest/gtest.h>

#include <algorithm>

#include "oxa/oxa_unitsautocomplete.h"
#include "vorn/model/vorn_modelproxysort.h"
#include "vorn/units/vorn_units_builtinunits.h"

namespace oxa {
namespace {

using vorn::String;
using vorn::units::builtinUnits;
using vorn::units::UnitID;

struct GuardedObjectForTest : vorn::GuardedObject {};

const vorn::units::UnitsModel& units() {
    static const vorn::units::UnitsModel copy = builtinUnits();
    return copy;
}

String textAt(const vorn::Model& model, int row) {
    return model.text(model.index(row, 0, vorn::ModelIndex()), vorn::ValueRole::DisplayText);
}

// The descriptions of the rows that fit text, in list order.
std::vector<String> fitting(const String& text, const String& filter = String()) {
    UnitsAutoCompleteModel list;
    fillUnitsAutoCompleteModel(list, units(), filter, true);
    std::vector<String> descriptions;
    for (int row = 0; row < list.rowCount(vorn::ModelIndex()); ++row) {
        if (completionFits(list, text, row)) {
            descriptions.push_back(textAt(list, row));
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
    UnitsAutoCompleteModel list;
    fillUnitsAutoCompleteModel(list, units(), String(), true);
    ASSERT_EQ(list.rowCount(vorn::ModelIndex()), 222);
    EXPECT_EQ(list.at(0).unit, nullptr);
    EXPECT_EQ(list.at(0).quantity, nullptr);
    EXPECT_TRUE(textAt(list, 0).isEmpty());
    EXPECT_EQ(list.at(1).quantity->id, String("unitless"));
    EXPECT_EQ(list.text(list.index(1, 0, vorn::ModelIndex()), vorn::ValueRole::ToolTip),
              unitDescription(list.at(1).unit));
    EXPECT_TRUE(list.text(list.index(1, 0, vorn::ModelIndex()), vorn::ValueRole::Value).isEmpty());
    // Refilling replaces every row.
    fillUnitsAutoCompleteModel(list, units(), String(), false);
    EXPECT_EQ(list.rowCount(vorn::ModelIndex()), 221);
    fillUnitsAutoCompleteModel(list, units(), "speed", true);
    ASSERT_EQ(list.rowCount(vorn::ModelIndex()), 8);
    EXPECT_EQ(list.at(1).unit->id.toString(), String("speed:m/s"));
    fillUnitsAutoCompleteModel(list, units(), "Speed", true);
    EXPECT_EQ(list.rowCount(vorn::ModelIndex()), 1);
}

TEST(UnitsAutoComplete, FillingAnnouncesEveryRow) {
    UnitsAutoCompleteModel list;
    fillUnitsAutoCompleteModel(list, units(), "speed", false);
    std::vector<std::string> lines;
    GuardedObjectForTest receiver;
    list.rowsRemoved().connect(
        [&](const vorn::ModelIndex&, int first, int last) {
            lines.push_back("removed " + std::to_string(first) + "-" + std::to_string(last));
        },
        &receiver);
    list.rowsInserted().connect(
        [&](const vorn::ModelIndex&, int first, int last) {
            lines.push_back("inserted " + std::to_string(first) + "-" + std::to_string(last));
        },
        &receiver);
    list.changed().connect([&] { lines.push_back("changed"); }, &receiver);
    fillUnitsAutoCompleteModel(list, units(), "angle", true);
    EXPECT_EQ(lines, (std::vector<std::string>{"removed 0-6", "changed", "inserted 0-0", "changed", "inserted 1-1",
                                               "changed", "inserted 2-2", "changed", "inserted 3-3", "changed"}));
}

TEST(UnitsAutoComplete, FindByDescription) {
    UnitsAutoCompleteModel list;
    fillUnitsAutoCompleteModel(list, units(), String(), true);
    const int kpa = list.findText("pressure:kPa [kPa, Kilopascal]", vorn::ValueRole::DisplayText, true).row();
    ASSERT_GT(kpa, 0);
    EXPECT_EQ(list.at(kpa).unit->id.toString(), String("pressure:kPa"));
    EXPECT_FALSE(list.findText("PRESSURE:KPA [KPA, KILOPASCAL]", vorn::ValueRole::DisplayText, true).isValid());
    EXPECT_EQ(list.findText("PRESSURE:KPA [KPA, KILOPASCAL]", vorn::ValueRole::DisplayText, false).row(), kpa);
    // Other roles compare the empty text: the empty row.
    EXPECT_EQ(list.findText(String(), vorn::ValueRole::Value, true).row(), 0);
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

// The pop-up shows the fitting rows through a sorting proxy that asks the
// list's own order.
TEST(UnitsAutoComplete, PopupOrderIsAscendingDescriptions) {
    UnitsAutoCompleteModel list;
    fillUnitsAutoCompleteModel(list, units(), String(), true);
    vorn::ModelProxySort proxy;
    proxy.setSource(&list);
    proxy.setSortPolicy(&list);
    proxy.setSort(0, vorn::ModelSortMode::Ascending);
    std::vector<String> k;
    for (int row = 0; row < proxy.rowCount(vorn::ModelIndex()); ++row) {
        const int source = proxy.mapToSource(proxy.index(row, 0, vorn::ModelIndex())).row();
        if (completionFits(list, "k", source)) {
            k.push_back(textAt(proxy, row));
        }
    }
    ASSERT_GT(k.size(), 2U);
    EXPECT_TRUE(k.front().isEmpty());
    EXPECT_TRUE(std::is_sorted(k.begin(), k.end(),
                               [](const String& a, const String& b) { return vorn::compareNoCase(a, b) < 0; }));
    const auto lastPressure =
        std::find_if(k.rbegin(), k.rend(), [](const String& d) { return d.startsWith("pressure:"); });
    const auto firstSpeed = std::find_if(k.begin(), k.end(), [](const String& d) { return d.startsWith("speed:"); });
    ASSERT_NE(lastPressure, k.rend());
    ASSERT_NE(firstSpeed, k.end());
    EXPECT_LT(lastPressure.base() - k.begin(), firstSpeed - k.begin() + 1);
    proxy.setSort(0, vorn::ModelSortMode::Descending);
    EXPECT_TRUE(textAt(proxy, proxy.rowCount(vorn::ModelIndex()) - 1).isEmpty());
}

TEST(UnitsAutoComplete, RowsOutOfRangeNeverFit) {
    UnitsAutoCompleteModel list;
    fillUnitsAutoCompleteModel(list, units(), String(), true);
    EXPECT_FALSE(completionFits(list, String(), -1));
    EXPECT_FALSE(completionFits(list, String(), list.rowCount(vorn::ModelIndex())));
}

TEST(UnitsAutoComplete, PrefixTest) {
    EXPECT_TRUE(startsWithNoCase(String(), String()));
    EXPECT_TRUE(startsWithNoCase(String(), "x"));
    EXPECT_FALSE(startsWithNoCase("xy", "x"));
    EXPECT_TRUE(startsWithNoCase("PRES", "pressure"));
}

}  // namespace
}  // namespace oxa
