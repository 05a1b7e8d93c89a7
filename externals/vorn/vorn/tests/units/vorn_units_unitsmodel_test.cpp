#include <gtest/gtest.h>

#include "testsupport/modeltesting.h"
#include "vorn/model/vorn_modelproxysort.h"
#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitsmodel.h"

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
    EXPECT_EQ(units.text(ModelIndex(0, 0), UnitQuantity::displayRole), String("Speed"));
    EXPECT_EQ(units.text(ModelIndex(1, 0), UnitQuantity::displayRole), String("flux"));
    EXPECT_EQ(units.text(ModelIndex(1, 0), UnitQuantity::toolTipRole), String("flux"));
    EXPECT_TRUE(units.text(ModelIndex(0, 0), UnitQuantity::unitNameRole).isEmpty());
    EXPECT_TRUE(units.text(ModelIndex(2, 0), UnitQuantity::displayRole).isEmpty());
    EXPECT_TRUE(units.text(ModelIndex(-1, 0), UnitQuantity::displayRole).isEmpty());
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

using Lines = std::vector<std::string>;

std::vector<std::string> ids(const UnitsModel& units) {
    std::vector<std::string> out;
    for (const UnitQuantity& quantity : units) {
        out.push_back(toUtf8(quantity.id));
    }
    return out;
}

TEST(UnitsModel, RowChangesAreAnnounced) {
    UnitsModel units;
    testsupport::SignalRecorder recorder(units);
    units.addQuantity("a", "A");
    units.append(UnitQuantity("b", "B"));
    units.insert(0, UnitQuantity("c", "C"));
    EXPECT_EQ(recorder.take(),
              (Lines{"rowsInserted 0-0", "changed", "rowsInserted 1-1", "changed", "rowsInserted 0-0", "changed"}));
    units.eraseRow(1);
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 1-1"}));
    units = builtinUnits();
    EXPECT_EQ(recorder.take(), (Lines{"aboutToReset", "reset", "changed"}));
    units.clear();
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 0-34", "changed"}));
    units.clear();
    EXPECT_EQ(recorder.take(), (Lines{"changed"}));
}

TEST(UnitsModel, ItemFaceHasNoColumnsOfItsOwn) {
    const UnitsModel& units = builtinUnits();
    EXPECT_EQ(units.rowCount(ModelIndex()), 35);
    EXPECT_EQ(units.columnCount(ModelIndex()), 1);
    EXPECT_EQ(units.flags(ModelIndex(3, 0)), defaultModelFlags);
    EXPECT_EQ(units.flags(ModelIndex(35, 0)), 0U);
    EXPECT_FALSE(units.data(ModelIndex(3, 0), ValueRole::Value).isValid());
    EXPECT_TRUE(units.rowHeaderText(3, ModelIndex()).isEmpty());
    UnitsModel copy = builtinUnits();
    EXPECT_FALSE(copy.setData(ModelIndex(3, 0), ValueRole::DisplayText, Variant("x")));
    EXPECT_EQ(copy.quantityAt(3)->name, builtinUnits().quantityAt(3)->name);
}

TEST(UnitsModel, FindByName) {
    const UnitsModel& units = builtinUnits();
    const int pressure = units.indexOf("pressure");
    EXPECT_EQ(units.findText("Pressure", ValueRole::DisplayText, true).row(), pressure);
    EXPECT_FALSE(units.findText("PRESSURE", ValueRole::DisplayText, true).isValid());
    EXPECT_EQ(units.findText("PRESSURE", ValueRole::ToolTip, false).row(), pressure);
    EXPECT_FALSE(units.findText("pressure", ValueRole::Value, false).isValid());
}

TEST(UnitsModel, SortsByNameWithoutRegardToCase) {
    UnitsModel units;
    units.addQuantity("area", "Area");
    units.addQuantity("angle", "Angle");
    units.addQuantity("zed", "");
    units.addQuantity("big", "ANGLE");
    ModelProxySort proxy;
    proxy.setSource(&units);
    proxy.setSortPolicy(&units);
    proxy.setSort(0, ModelSortMode::Ascending);
    std::vector<std::string> texts = testsupport::columnTexts(proxy, 0);
    ASSERT_EQ(texts.size(), 4U);
    // "Angle" and "ANGLE" compare equal; their order is not defined.
    EXPECT_EQ(texts[2], "Area");
    EXPECT_EQ(texts[3], "zed");
    proxy.setSort(0, ModelSortMode::Descending);
    texts = testsupport::columnTexts(proxy, 0);
    EXPECT_EQ(texts[0], "zed");
    EXPECT_EQ(texts[1], "Area");
    // The rows themselves stay in place.
    EXPECT_EQ(ids(units), (std::vector<std::string>{"area", "angle", "zed", "big"}));
}

TEST(UnitsModel, MovesExchangeContents) {
    UnitsModel units;
    for (const char* id : {"a", "b", "c", "d"}) {
        units.addQuantity(id, id)->addUnit(Unit(id, id, 1, 0));
    }
    UnitQuantity* first = units.quantityAt(0);
    testsupport::SignalRecorder recorder(units);
    EXPECT_FALSE(units.moveSelection(ModelSelection(), 1));
    EXPECT_FALSE(units.moveSelection(ModelSelection(ModelIndex(0, 0)), -1));
    EXPECT_FALSE(units.moveSelection(ModelSelection(ModelIndex(3, 0)), 1));
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(units.moveSelection(ModelSelection(ModelIndex(0, 0)), 1));
    EXPECT_EQ(recorder.take(), (Lines{"changed"}));
    EXPECT_EQ(ids(units), (std::vector<std::string>{"b", "a", "c", "d"}));
    // The object of row 0 now holds b, with b's units.
    EXPECT_EQ(units.quantityAt(0), first);
    EXPECT_EQ(first->id, String("b"));
    EXPECT_EQ(first->units.at(0).id.toString(), String("b:b"));

    ModelSelection selection(ModelIndex(2, 0));
    selection.add(ModelIndex(3, 0));
    EXPECT_EQ(units.moveRows(selection, 0), 0);
    EXPECT_EQ(ids(units), (std::vector<std::string>{"c", "d", "b", "a"}));
    EXPECT_EQ(units.quantityAt(0), first);
    EXPECT_EQ(units.moveRows(ModelSelection(ModelIndex(0, 0)), -1), 3);
    EXPECT_EQ(ids(units), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(units.moveRows(ModelSelection(), 0), -1);
}

TEST(UnitsModel, ConversionIn) {
    LinearConversion out;
    EXPECT_TRUE(builtinUnits().conversionIn("pressure", UnitID("kpa"), UnitID("Bar"), out));
    EXPECT_DOUBLE_EQ(out.apply(100), 1);
    EXPECT_FALSE(builtinUnits().conversionIn("nowhere", UnitID("kPa"), UnitID("bar"), out));
}

}  // namespace
}  // namespace vorn::units
