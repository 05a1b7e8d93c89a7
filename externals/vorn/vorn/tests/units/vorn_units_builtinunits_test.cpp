#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "vorn/units/vorn_units_builtinunits.h"

namespace vorn::units {
namespace {

const UnitsModel& builtin() {
    return builtinUnits();
}

TEST(BuiltinUnits, HoldsTheWholeTable) {
    const UnitsModel& units = builtin();
    ASSERT_EQ(units.count(), 35);
    int unitCount = 0;
    for (const UnitQuantity& quantity : units) {
        unitCount += quantity.unitCount();
        const Unit& first = quantity.units.front();
        EXPECT_EQ(first.m, 1.0) << toUtf8(quantity.id);
        EXPECT_EQ(first.c, 0.0) << toUtf8(quantity.id);
        for (const Unit& unit : quantity.units) {
            EXPECT_EQ(unit.relM, unit.m);
            EXPECT_EQ(unit.relC, unit.c);
            EXPECT_FALSE(unit.userSource);
            EXPECT_TRUE(unit.rel.isEmpty());
        }
    }
    EXPECT_EQ(unitCount, 221);
    EXPECT_EQ(units.quantity("pressure")->unitCount(), 17);
    EXPECT_EQ(units.quantity("volume_flow")->unitCount(), 17);
    EXPECT_EQ(units.quantityAt(0)->id, String("unitless"));
    EXPECT_EQ(units.quantityAt(0)->name, String("-"));
    EXPECT_EQ(units.quantityAt(34)->id, String("volume_flow"));
}

TEST(BuiltinUnits, UnitlessHasAnEmptyIdentifier) {
    const Unit& unitless = builtin().quantity("unitless")->units.front();
    EXPECT_EQ(unitless.id, UnitID());
    EXPECT_TRUE(unitless.id.toString().isEmpty());
    EXPECT_TRUE(unitless.displayUnit.isEmpty());
    EXPECT_EQ(unitless.longName, String("Unitless"));
}

TEST(BuiltinUnits, TextsOfTheTable) {
    const Unit* kpa = builtin().find(UnitID("pressure:kPa"));
    ASSERT_NE(kpa, nullptr);
    EXPECT_EQ(kpa->id.toString(), String("pressure:kPa"));
    EXPECT_EQ(kpa->longName, String("Kilopascal"));
    EXPECT_EQ(kpa->displayUnit, String("kPa"));
    const Unit* accel = builtin().find(UnitID("acceleration:m/s/s"));
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->displayUnit, String(u"m/s\u00B2"));
    // The table mixes the Greek capital omega and the ohm sign; both stay.
    EXPECT_EQ(builtin().find(UnitID("resistance:ohm"))->displayUnit, String(u"\u03A9"));
    EXPECT_EQ(builtin().find(UnitID("resistance:kohm"))->displayUnit, String(u"k\u2126"));
    EXPECT_EQ(builtin().find(UnitID("far:phi"))->displayUnit, String(u"\u03D5"));
    EXPECT_EQ(builtin().find(UnitID("temperature_diff:dC"))->displayUnit, String(u"\u0394\u00B0C"));
    EXPECT_EQ(builtin().find(UnitID("far:FAR Gasoline"))->m, 1.0 / 14.7);
}

TEST(BuiltinUnits, AliasesFindTheirUnits) {
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"KPH", "speed:km/h"},
        {"kph", "speed:km/h"},
        {"MPH", "speed:mph"},
        {"knots", "speed:kt"},
        {"RPM", "angular_speed:rpm"},
        {"kpa", "pressure:kPa"},
        {"KV", "voltage:kV"},
        {"kps", "speed:km/s"},
        {"UK g/mile", "fuel_consumption:UKgal/mile"},
        {"US g/mile", "fuel_consumption:USgal/mile"},
    };
    for (const auto& c : cases) {
        const Unit* unit = builtin().resolve(UnitID(String(c.typed)));
        ASSERT_NE(unit, nullptr) << c.typed;
        EXPECT_EQ(unit->id.toString(), String(c.expected)) << c.typed;
    }
}

TEST(BuiltinUnits, ConversionsBetweenUnits) {
    const struct {
        const char* from;
        const char* to;
        double value;
        double expected;
    } cases[] = {
        {"temperature:C", "temperature:F", 100, 212},    {"temperature:K", "temperature:C", 0, -273.15},
        {"pressure:bar", "pressure:kPa", 1, 100},        {"energy:MJ", "energy:kJ", 1, 1000},
        {"resistance:Mohm", "resistance:kohm", 1, 1000}, {"speed:km/h", "speed:m/s", 36, 10},
    };
    for (const auto& c : cases) {
        LinearConversion conversion;
        ASSERT_TRUE(builtin().conversion(UnitID(String(c.from)), UnitID(String(c.to)), conversion)) << c.from;
        EXPECT_NEAR(conversion.apply(c.value), c.expected, 1e-9 * std::max(1.0, std::abs(c.expected))) << c.from;
    }
}

TEST(BuiltinUnits, SharedNamesResolveToTheFirstQuantity) {
    EXPECT_EQ(builtin().find(UnitID("Hz"))->id.quantity(), String("angular_speed"));
    EXPECT_EQ(builtin().find(UnitID("frequency:Hz"))->id.quantity(), String("frequency"));
    StringList quantities;
    builtin().quantitiesOf(UnitID("Hz"), quantities);
    EXPECT_EQ(quantities.join(","), String("angular_speed,frequency,heart_rate,respiratory_rate"));
    builtin().quantitiesOf(UnitID("%"), quantities);
    EXPECT_EQ(quantities.join(","), String("fraction,rel_humidity"));
}

// One row of tests/data/units_reference.tsv.
struct Reference {
    double factor = 0;
    double offset = 0;
    double tolerance = 0;
};

std::map<std::string, Reference> readReferences() {
    constexpr double defaultTolerance = 1e-8;
    std::ifstream file(VORN_TEST_DATA "/units_reference.tsv");
    EXPECT_TRUE(file.is_open());
    std::map<std::string, Reference> references;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string id, factor, offset, tolerance;
        std::getline(fields, id, '\t');
        std::getline(fields, factor, '\t');
        std::getline(fields, offset, '\t');
        std::getline(fields, tolerance, '\t');
        const Reference reference{std::strtod(factor.c_str(), nullptr), std::strtod(offset.c_str(), nullptr),
                                  tolerance.empty() ? defaultTolerance : std::strtod(tolerance.c_str(), nullptr)};
        EXPECT_TRUE(references.emplace(id, reference).second) << "duplicate " << id;
    }
    return references;
}

// Relative to the expected value; an offset of 0 is compared against 1.
bool within(double value, double expected, double relative, double floor) {
    return std::abs(value - expected) <= relative * std::max(floor, std::abs(expected));
}

// Each unit to its quantity's root against published factors, then back.
TEST(BuiltinUnits, EveryUnitMatchesItsReferenceFactor) {
    const auto references = readReferences();
    std::size_t checked = 0;
    for (const UnitQuantity& quantity : builtin()) {
        const Unit& root = quantity.units.front();
        for (const Unit& unit : quantity.units) {
            const std::string id = toUtf8(quantity.id) + ":" + toUtf8(unit.id.unit());
            const auto reference = references.find(id);
            ASSERT_NE(reference, references.end()) << "no reference for " << id;
            const Reference& r = reference->second;
            LinearConversion toRoot;
            LinearConversion fromRoot;
            ASSERT_TRUE(quantity.conversion(unit, root, toRoot));
            ASSERT_TRUE(quantity.conversion(root, unit, fromRoot));
            EXPECT_TRUE(within(toRoot.m, r.factor, r.tolerance, 0.0)) << id << " factor " << toRoot.m;
            EXPECT_TRUE(within(toRoot.c, r.offset, r.tolerance, 1.0)) << id << " offset " << toRoot.c;
            const LinearConversion roundTrip = fromRoot.after(toRoot);
            for (const double value : {-40.0, 0.0, 1.0, 1234.5}) {
                EXPECT_NEAR(roundTrip.apply(value), value, 1e-12 * std::max(1.0, std::abs(value))) << id;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, references.size());
}

}  // namespace
}  // namespace vorn::units
