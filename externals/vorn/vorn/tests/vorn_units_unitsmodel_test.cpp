#include <gtest/gtest.h>

#include "vorn_units_builtinunits.h"
#include "vorn_units_unitsmodel.h"

namespace vorn::units {
namespace {

String idOf(const Unit* unit) {
    return unit == nullptr ? String("(none)") : unit->id.toString();
}

TEST(UnitsModel, FindAndResolve) {
    const UnitsModel& units = builtinUnits();
    const struct {
        const char16_t* id;
        const char* found;
        const char* resolved;
    } cases[] = {
        {u"Hz", "angular_speed:Hz", "angular_speed:Hz"},
        {u"frequency:Hz", "frequency:Hz", "frequency:Hz"},
        {u"m/s\u00B2", "(none)", "acceleration:m/s/s"},
        {u"kph", "(none)", "speed:km/h"},
        {u"speed:kph", "(none)", "speed:km/h"},
        {u"Kilopascal", "pressure:kPa", "pressure:kPa"},
        {u"nowhere:kPa", "(none)", "(none)"},
        {u"%", "fraction:%", "fraction:%"},
        // Only a display unit: find misses it, resolve finds it.
        {u"\u00B0C", "(none)", "temperature:C"},
        {u"C", "temperature:C", "temperature:C"},
    };
    for (const auto& c : cases) {
        const UnitID id{String(c.id)};
        EXPECT_EQ(idOf(units.find(id)), String(c.found)) << toUtf8(String(c.id));
        EXPECT_EQ(idOf(units.resolve(id)), String(c.resolved)) << toUtf8(String(c.id));
    }
}

TEST(UnitsModel, CanonicalizeAndDisplayUnit) {
    const UnitsModel& units = builtinUnits();
    UnitID id("kph");
    EXPECT_NE(units.canonicalize(id), nullptr);
    EXPECT_EQ(id, UnitID("speed:km/h"));
    UnitID unknown("furlong");
    EXPECT_EQ(units.canonicalize(unknown), nullptr);
    EXPECT_EQ(unknown, UnitID("furlong"));
    EXPECT_EQ(units.canonicalID(UnitID("MPH")), UnitID("speed:mph"));
    EXPECT_EQ(units.canonicalID(UnitID("furlong")), UnitID("furlong"));
    EXPECT_EQ(units.displayUnit(UnitID("temperature:C")), String(u"\u00B0C"));
    EXPECT_EQ(units.displayUnit(UnitID("furlong")), String("furlong"));
}

TEST(UnitsModel, QuantitiesOf) {
    StringList out;
    out.append("stale");
    builtinUnits().quantitiesOf(UnitID("speed:whatever"), out);
    EXPECT_EQ(out.join(","), String("speed"));
    builtinUnits().quantitiesOf(UnitID("Percent"), out);
    EXPECT_EQ(out.join(","), String("fraction,rel_humidity"));
    builtinUnits().quantitiesOf(UnitID("furlong"), out);
    EXPECT_TRUE(out.isEmpty());
}

TEST(UnitsModel, RowOperations) {
    UnitsModel units;
    UnitQuantity* a = units.addQuantity("a", "A");
    units.addQuantity("b", "B");
    units.insert(1, UnitQuantity("c", "C"));
    units.insert(7, UnitQuantity("d", "D"));
    units.addQuantity("a", "Again");
    ASSERT_EQ(units.count(), 5);
    EXPECT_EQ(units.quantityAt(0), a);
    EXPECT_EQ(units.quantityAt(1)->id, String("c"));
    EXPECT_EQ(units.quantityAt(3)->id, String("d"));
    EXPECT_EQ(units.quantity("a")->name, String("A"));
    EXPECT_EQ(units.indexOf("b"), 2);
    EXPECT_EQ(units.indexOf("z"), -1);
    units.eraseRow(0);
    EXPECT_EQ(units.quantity("a")->name, String("Again"));
    units.clear();
    EXPECT_EQ(units.count(), 0);
}

TEST(UnitsModel, RowTexts) {
    UnitsModel units;
    units.addQuantity("speed", "Speed");
    units.addQuantity("flux", "");
    EXPECT_EQ(units.text(0, UnitQuantity::displayRole), String("Speed"));
    EXPECT_EQ(units.text(1, UnitQuantity::displayRole), String("flux"));
    EXPECT_EQ(units.text(1, UnitQuantity::toolTipRole), String("flux"));
    EXPECT_TRUE(units.text(0, UnitQuantity::unitNameRole).isEmpty());
    EXPECT_TRUE(units.text(2, UnitQuantity::displayRole).isEmpty());
    EXPECT_TRUE(units.text(-1, UnitQuantity::displayRole).isEmpty());
}

TEST(UnitsModel, CopiesAreDeep) {
    UnitsModel copy = builtinUnits();
    copy.quantity("pressure")->units[1].m = 42;
    copy.eraseRow(0);
    EXPECT_EQ(builtinUnits().find(UnitID("pressure:kPa"))->m, 0.001);
    EXPECT_EQ(builtinUnits().count(), 35);
    UnitsModel assigned;
    assigned = copy;
    assigned.quantity("pressure")->units[1].m = 7;
    EXPECT_EQ(copy.find(UnitID("pressure:kPa"))->m, 42);
}

TEST(UnitsModel, ConversionIn) {
    LinearConversion out;
    EXPECT_TRUE(builtinUnits().conversionIn("pressure", UnitID("kpa"), UnitID("Bar"), out));
    EXPECT_DOUBLE_EQ(out.apply(100), 1);
    EXPECT_FALSE(builtinUnits().conversionIn("nowhere", UnitID("kPa"), UnitID("bar"), out));
}

}  // namespace
}  // namespace vorn::units
