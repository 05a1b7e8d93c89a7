#include <gtest/gtest.h>

#include "testsupport/modeltesting.h"
#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitquantity.h"

namespace vorn::units {
namespace {

TEST(UnitQuantity, AddUnitTakesTheQuantityPart) {
    UnitQuantity pressure("pressure", "Pressure");
    Unit foreign("Metres / Second", "m/s", 1, 0);
    foreign.id = UnitID("speed:m/s");
    pressure.addUnit(foreign);
    pressure.addUnit(Unit("Unitless", String(), 1, 0));
    EXPECT_EQ(pressure.units[0].id.toString(), String("pressure:m/s"));
    EXPECT_EQ(pressure.units[1].id, UnitID());
    EXPECT_TRUE(pressure.units[1].id.toString().isEmpty());
}

TEST(UnitQuantity, RowTexts) {
    const UnitQuantity& pressure = *builtinUnits().quantity("pressure");
    EXPECT_EQ(pressure.text(ModelIndex(1, 0), UnitQuantity::displayRole), String("Kilopascal [kPa]"));
    EXPECT_EQ(pressure.text(ModelIndex(1, 0), UnitQuantity::toolTipRole), String("pressure:kPa"));
    EXPECT_EQ(pressure.text(ModelIndex(1, 0), UnitQuantity::unitNameRole), String("kPa"));
    EXPECT_TRUE(pressure.text(ModelIndex(1, 0), 13).isEmpty());
    EXPECT_TRUE(pressure.text(ModelIndex(-1, 0), UnitQuantity::displayRole).isEmpty());
    EXPECT_TRUE(pressure.text(ModelIndex(17, 0), UnitQuantity::displayRole).isEmpty());
    const UnitQuantity empty("q", "Q");
    EXPECT_EQ(empty.unitCount(), 0);
    EXPECT_TRUE(empty.text(ModelIndex(0, 0), UnitQuantity::displayRole).isEmpty());
}

TEST(UnitQuantity, ItemFace) {
    const UnitQuantity& pressure = *builtinUnits().quantity("pressure");
    EXPECT_EQ(pressure.rowCount(ModelIndex()), 17);
    EXPECT_EQ(pressure.rowCount(ModelIndex(1, 0)), 0);
    EXPECT_EQ(pressure.flags(ModelIndex(1, 0)), 5U);
    EXPECT_EQ(pressure.flags(ModelIndex()), 5U);
    EXPECT_EQ(UnitQuantity("q", "Q").rowCount(ModelIndex()), 0);
}

TEST(UnitQuantity, UnitChangesAreAnnounced) {
    UnitQuantity quantity("q", "Q");
    testsupport::SignalRecorder recorder(quantity);
    quantity.addUnit(Unit("One", "one", 1, 0));
    quantity.addUnit(Unit("Two", "two", 2, 0));
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"rowsInserted 0-0", "changed", "rowsInserted 1-1", "changed"}));
    quantity.removeUnit(-1);
    quantity.removeUnit(2);
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(quantity.removeUnit(UnitID("two")));
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"rowsRemoved 1-1", "changed"}));
    // A copy carries the data, not the connections.
    UnitQuantity copy(quantity);
    copy.addUnit(Unit("Three", "three", 3, 0));
    EXPECT_TRUE(recorder.take().empty());
}

Variant namedIcon(const String& name) {
    static int loads = 0;
    return Variant(name + "#" + String::number(++loads));
}

TEST(UnitQuantity, IconsComeFromTheInstalledLoaderOnce) {
    UnitQuantity quantity("q", "Q");
    quantity.addUnit(Unit("Builtin", "b", 1, 0));
    Unit user("User", "u", 2, 0);
    user.userSource = true;
    quantity.addUnit(user);
    EXPECT_EQ(unitIconName(quantity.units[0]), String("units.png"));
    EXPECT_EQ(unitIconName(quantity.units[1]), String("units-user.png"));
    EXPECT_FALSE(quantity.data(ModelIndex(0, 0), ValueRole::Decoration).isValid());
    setUnitIconLoader(&namedIcon);
    const String builtin = quantity.data(ModelIndex(0, 0), ValueRole::Decoration).toString();
    const String userIcon = quantity.data(ModelIndex(1, 0), ValueRole::Decoration).toString();
    EXPECT_TRUE(builtin.startsWith("units.png#"));
    EXPECT_TRUE(userIcon.startsWith("units-user.png#"));
    EXPECT_EQ(quantity.data(ModelIndex(0, 0), ValueRole::Decoration).toString(), builtin);
    EXPECT_FALSE(quantity.data(ModelIndex(0, 0), ValueRole::Value).isValid());
    EXPECT_FALSE(quantity.data(ModelIndex(2, 0), ValueRole::Decoration).isValid());
    setUnitIconLoader(nullptr);
    EXPECT_FALSE(quantity.data(ModelIndex(0, 0), ValueRole::Decoration).isValid());
}

TEST(UnitQuantity, LookupsCompareExactly) {
    const UnitQuantity& pressure = *builtinUnits().quantity("pressure");
    const Unit* kpa = &pressure.units[1];
    EXPECT_EQ(pressure.findByName(UnitID("kPa")), kpa);
    EXPECT_EQ(pressure.findByName(UnitID("speed:kPa")), kpa);  // the quantity part is not compared
    EXPECT_EQ(pressure.findByName(UnitID("kpa")), nullptr);
    EXPECT_EQ(pressure.findByDisplayOrAlias(UnitID("kpa")), kpa);
    EXPECT_EQ(pressure.findUnit(UnitID("kpa")), kpa);
    EXPECT_EQ(pressure.findByLongName(UnitID("Kilopascal")), kpa);
    EXPECT_EQ(pressure.findUnit(UnitID("Kilopascal")), kpa);
    EXPECT_EQ(pressure.findUnit(UnitID("KPA")), nullptr);
    const UnitQuantity& temperature = *builtinUnits().quantity("temperature");
    EXPECT_EQ(temperature.findByDisplayOrAlias(UnitID(String(u"\u00B0F"))), &temperature.units[1]);
}

TEST(UnitQuantity, RootUnitPrefersBuiltinUnits) {
    UnitQuantity quantity("q", "Q");
    Unit user("User", "u", 1, 0);
    user.userSource = true;
    const Unit scaled("Scaled", "s", 2, 0);
    Unit relative("Relative", "r", 1, 0);
    relative.rel = "u";
    quantity.addUnit(scaled);
    EXPECT_EQ(quantity.rootUnit(), nullptr);
    quantity.addUnit(user);
    quantity.addUnit(relative);
    EXPECT_EQ(quantity.rootUnit(), &quantity.units[1]);
    quantity.addUnit(Unit("Builtin", "b", 1, 0));
    EXPECT_EQ(quantity.rootUnit(), &quantity.units[3]);
}

TEST(UnitQuantity, RemoveUnits) {
    UnitQuantity quantity = *builtinUnits().quantity("temperature");
    quantity.removeUnit(-1);
    quantity.removeUnit(3);
    EXPECT_EQ(quantity.unitCount(), 3);
    EXPECT_FALSE(quantity.removeUnit(UnitID("R")));
    EXPECT_TRUE(quantity.removeUnit(UnitID("temperature:F")));
    ASSERT_EQ(quantity.unitCount(), 2);
    EXPECT_EQ(quantity.units[1].id.unit(), String("K"));
    quantity.removeUnit(0);
    EXPECT_EQ(quantity.units[0].id.unit(), String("K"));
}

TEST(UnitQuantity, CopiesAreIndependent) {
    UnitQuantity copy = *builtinUnits().quantity("speed");
    copy.units[1].aliases.clear();
    copy.attributes[String("k")] = String("v");
    const UnitQuantity& original = *builtinUnits().quantity("speed");
    EXPECT_EQ(original.units[1].aliases.size(), 2U);
    EXPECT_TRUE(original.attributes.empty());
}

}  // namespace
}  // namespace vorn::units
