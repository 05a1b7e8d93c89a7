#include <gtest/gtest.h>

#include <functional>

#include "vorn/base/vorn_exception.h"
#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitsystem.h"
#include "vorn_units_documentunit.h"

namespace vorn::units {
namespace {

using test::documentUnit;

UnitsModel userList(const char* id, bool overrides, std::initializer_list<Unit> units) {
    UnitsModel list;
    UnitQuantity* quantity = list.addQuantity(id, id);
    quantity->overrides = overrides;
    for (const Unit& unit : units) {
        quantity->addUnit(unit);
    }
    return list;
}

std::vector<String> unitNames(const UnitQuantity& quantity) {
    std::vector<String> names;
    for (const Unit& unit : quantity.units) {
        names.push_back(unit.id.unit());
    }
    return names;
}

TEST(UnitSystem, StartsWithTheBuiltinUnits) {
    const auto system = UnitSystem::create();
    EXPECT_EQ(system->activeUnits().count(), 35);
    EXPECT_EQ(system->predefinedUnits().count(), 35);
    EXPECT_EQ(system->userUnits().count(), 0);
}

TEST(UnitSystem, MergeRules) {
    const int pressureRow = builtinUnits().indexOf("pressure");
    const struct {
        const char* name;
        UnitsModel user;
        const char* quantity;
        int row;  // -1: dropped; 99: the last row
        std::vector<String> units;
    } cases[] = {
        {"units add to a known quantity",
         userList("pressure", false, {documentUnit("hPa", 0.01)}),
         "pressure",
         pressureRow,
         {}},
        {"an overriding quantity replaces it and goes last",
         userList("pressure", true, {documentUnit("myPa", 1), documentUnit("myKPa", 0.001)}),
         "pressure",
         99,
         {"myPa", "myKPa"}},
        {"an overriding quantity without root is dropped",
         userList("pressure", true, {documentUnit("myKPa", 0.001)}),
         "pressure",
         -1,
         {}},
        {"a new quantity is appended",
         userList("flux", false, {documentUnit("Wb", 1), documentUnit("mWb", 1000)}),
         "flux",
         99,
         {"Wb", "mWb"}},
        {"a new quantity without root is dropped",
         userList("flux", false, {documentUnit("Wb", 0), documentUnit("mWb", 0)}),
         "flux",
         -1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSystem system;
        system.setUserUnits(c.user);
        const UnitsModel& active = system.activeUnits();
        const int row = active.indexOf(c.quantity);
        EXPECT_EQ(row, c.row == 99 ? active.count() - 1 : c.row);
        EXPECT_EQ(system.userUnits().count(), 1);
        EXPECT_EQ(system.userUnits().quantityAt(0)->units.size(), c.user.quantityAt(0)->units.size());
        if (row >= 0 && !c.units.empty()) {
            EXPECT_EQ(unitNames(*active.quantityAt(row)), c.units);
        }
    }
}

TEST(UnitSystem, AddedUnitsFollowTheQuantitysOwn) {
    UnitSystem system;
    system.setUserUnits(userList("pressure", false, {documentUnit("hPa", 0.01), documentUnit("kPa", 5)}));
    const UnitQuantity& pressure = *system.activeUnits().quantity("pressure");
    ASSERT_EQ(pressure.unitCount(), 19);
    EXPECT_EQ(pressure.units[17].id, UnitID("pressure:hPa"));
    EXPECT_TRUE(pressure.units[17].userSource);
    // The user's second kPa stays behind the built-in one for lookups.
    EXPECT_EQ(system.activeUnits().find(UnitID("pressure:kPa"))->m, 0.001);
    LinearConversion out;
    ASSERT_TRUE(system.activeUnits().conversion(UnitID("pressure:hPa"), UnitID("pressure:kPa"), out));
    EXPECT_DOUBLE_EQ(out.apply(10), 1);
}

TEST(UnitSystem, CompletesRelativeUnitsInActiveAndUserLists) {
    UnitSystem system;
    // x = 2 * kPa + 3
    system.setUserUnits(userList("pressure", false, {documentUnit("x", 0, 0, "kPa", 2, 3)}));
    const Unit* active = system.activeUnits().find(UnitID("pressure:x"));
    const Unit* user = system.userUnits().quantityAt(0)->findByName(UnitID("x"));
    ASSERT_NE(active, nullptr);
    ASSERT_NE(user, nullptr);
    for (const Unit* unit : {active, user}) {
        EXPECT_DOUBLE_EQ(unit->m, 0.002);
        EXPECT_DOUBLE_EQ(unit->c, 3);
        EXPECT_EQ(unit->fromRelative(), (LinearConversion{2, 3}));
    }
    LinearConversion out;
    ASSERT_TRUE(system.activeUnits().conversion(UnitID("pressure:x"), UnitID("pressure:Pa"), out));
    EXPECT_DOUBLE_EQ(out.apply(5), 1000);
}

TEST(UnitSystem, GraphErrorsLeaveEverythingAsItWas) {
    UnitSystem system;
    system.setUserUnits(userList("flux", false, {documentUnit("Wb", 1)}));
    const UnitsModel before = system.activeUnits();
    try {
        system.setUserUnits(userList("pressure", false, {documentUnit("x", 0, 0, "nothing", 2, 0)}));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(
            e.message(),
            String("UnitGraph: Relative unit 'pressure:nothing' not found for quantity 'pressure' (\"Pressure\")"));
    }
    EXPECT_EQ(system.activeUnits().count(), before.count());
    EXPECT_NE(system.activeUnits().quantity("flux"), nullptr);
    EXPECT_EQ(system.userUnits().quantityAt(0)->id, String("flux"));
}

TEST(UnitSystem, UserUnitsDoNotAccumulate) {
    UnitSystem system;
    system.setUserUnits(userList("pressure", false, {documentUnit("hPa", 0.01)}));
    system.setUserUnits(userList("pressure", false, {documentUnit("dPa", 0.1)}));
    const UnitQuantity& pressure = *system.activeUnits().quantity("pressure");
    EXPECT_EQ(pressure.unitCount(), 18);
    EXPECT_EQ(pressure.units[17].id.unit(), String("dPa"));
}

TEST(UnitSystem, PredefinedQuantities) {
    UnitSystem system;
    try {
        system.addPredefinedQuantity(UnitQuantity("temperature", "Temp"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), String("Can't add predefined quantity (temperature) - a default quantity of that "
                                      "type already exists."));
    }
    EXPECT_EQ(system.predefinedUnits().count(), 35);
    UnitQuantity flux("flux", "Flux");
    flux.addUnit(Unit("Weber", "Wb", 1, 0));
    UnitQuantity* added = system.addPredefinedQuantity(flux);
    EXPECT_EQ(system.predefinedQuantity("flux"), added);
    EXPECT_EQ(system.activeUnits().quantity("flux"), nullptr);
    system.setUserUnits(UnitsModel());
    EXPECT_EQ(system.activeUnits().indexOf("flux"), 35);
}

TEST(UnitSystem, ClonesAreDeep) {
    const auto system = UnitSystem::create();
    system->setUserUnits(userList("flux", false, {documentUnit("Wb", 1)}));
    const auto copy = system->clone();
    system->setUserUnits(UnitsModel());
    EXPECT_NE(copy->activeUnits().quantity("flux"), nullptr);
    EXPECT_EQ(copy->userUnits().count(), 1);
    EXPECT_EQ(system->activeUnits().quantity("flux"), nullptr);
}

struct Listener : GuardedObject {
    int calls = 0;
    void onChanged() { ++calls; }
};

TEST(UnitSystem, ChangedFollowsSuccessfulSetsOnly) {
    UnitSystem system;
    Listener listener;
    const UnitSystemImmutable& view = system;
    view.changed().connect(&listener, &Listener::onChanged);
    system.setUserUnits(userList("flux", false, {documentUnit("Wb", 1)}));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_THROW(system.setUserUnits(userList("pressure", false, {documentUnit("x", 0, 0, "nothing", 2, 0)})),
                 Exception);
    system.addPredefinedQuantity(UnitQuantity("volts", "Volts"));
    EXPECT_EQ(listener.calls, 1);
    {
        Listener gone;
        system.changed().connect(&gone, &Listener::onChanged);
    }
    system.setUserUnits(UnitsModel());
    EXPECT_EQ(listener.calls, 2);
}

TEST(UnitSystem, ClonesStartWithTheSameReceiversOnTheirOwnSignal) {
    const auto system = UnitSystem::create();
    Listener first;
    Listener second;
    system->changed().connect(&first, &Listener::onChanged);
    const auto copy = system->clone();
    copy->changed().connect(&second, &Listener::onChanged);
    copy->setUserUnits(UnitsModel());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    system->setUserUnits(UnitsModel());
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 1);
}

}  // namespace
}  // namespace vorn::units
