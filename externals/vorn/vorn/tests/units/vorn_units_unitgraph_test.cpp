#include <gtest/gtest.h>

#include "vorn/base/vorn_exception.h"
#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitgraph.h"
#include "vorn/units/vorn_units_unitquantity.h"
#include "vorn_units_documentunit.h"

namespace vorn::units {
namespace {

using test::documentUnit;

UnitQuantity quantityOf(std::initializer_list<Unit> units) {
    UnitQuantity quantity("pressure", "Pressure");
    for (const Unit& unit : units) {
        quantity.addUnit(unit);
    }
    return quantity;
}

String errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.message();
    }
    return "no error";
}

TEST(LinearConversion, CompositionAndInverse) {
    const LinearConversion identity;
    const LinearConversion f{1.8, 32};
    EXPECT_EQ(f.after(identity), f);
    EXPECT_EQ(identity.after(f), f);
    EXPECT_EQ((LinearConversion{2, 1}.after(f)), (LinearConversion{3.6, 65}));
    EXPECT_EQ(identity.inverse(), identity);
    EXPECT_EQ((LinearConversion{0, 5}.inverse()), (LinearConversion{1, -5}));
    EXPECT_EQ((LinearConversion{4, 2}.inverse()), (LinearConversion{0.25, -0.5}));
}

TEST(UnitGraph, TemperatureConversions) {
    const UnitsModel& units = builtinUnits();
    const struct {
        const char* from;
        const char* to;
        LinearConversion expected;
    } cases[] = {
        {"temperature:C", "temperature:F", {1.8, 32}},
        {"temperature:F", "temperature:C", {1 / 1.8, -32 / 1.8}},
        {"temperature:K", "temperature:F", {1.8, -459.67}},
    };
    for (const auto& c : cases) {
        LinearConversion out;
        ASSERT_TRUE(units.conversion(UnitID(String(c.from)), UnitID(String(c.to)), out));
        EXPECT_DOUBLE_EQ(out.m, c.expected.m) << c.from;
        EXPECT_DOUBLE_EQ(out.c, c.expected.c) << c.from;
    }
}

TEST(UnitGraph, SameUnitIsExactlyIdentity) {
    LinearConversion out{7, 7};
    ASSERT_TRUE(builtinUnits().conversion(UnitID("pressure:kPa"), UnitID("pressure:kPa"), out));
    EXPECT_EQ(out, LinearConversion{});
}

TEST(UnitGraph, RefusesUnitsOfOtherQuantitiesOrWithoutQuantity) {
    LinearConversion out{7, 7};
    EXPECT_FALSE(builtinUnits().conversion(UnitID("pressure:kPa"), UnitID("speed:m/s"), out));
    EXPECT_FALSE(builtinUnits().conversion(UnitID("kPa"), UnitID("psi"), out));
    EXPECT_FALSE(builtinUnits().conversion(UnitID("pressure:kPa"), UnitID("pressure:nothing"), out));
    EXPECT_EQ(out, (LinearConversion{7, 7}));
}

TEST(UnitGraph, WalksTheTreeOfRelativeUnits) {
    // x = 2 * kPa + 1, y = 10 * x
    UnitQuantity quantity =
        quantityOf({documentUnit("Pa", 1, 0), documentUnit("kPa", 0.001, 0), documentUnit("x", 0, 0, "kPa", 2, 1),
                    documentUnit("y", 0, 0, "x", 10, 0), documentUnit("mbar", 0.01, 0)});
    // The walk uses the maps from the relative units, which the resolver
    // completes for units that gave only their map from the root.
    ASSERT_TRUE(quantity.resolveConversions());
    const Unit& pa = quantity.units[0];
    const Unit& y = quantity.units[3];
    const Unit& mbar = quantity.units[4];
    LinearConversion out;
    ASSERT_TRUE(quantity.conversion(pa, y, out));
    EXPECT_DOUBLE_EQ(out.apply(1000), 30);
    ASSERT_TRUE(quantity.conversion(y, mbar, out));
    EXPECT_DOUBLE_EQ(out.apply(30), 10);
    ASSERT_TRUE(quantity.conversion(y, y, out));
    EXPECT_EQ(out, LinearConversion{});
}

TEST(UnitGraph, UnitOfAnotherQuantityHasNoNode) {
    const UnitQuantity quantity = quantityOf({documentUnit("Pa", 1, 0), documentUnit("x", 0, 0, "Pa", 2, 0)});
    const Unit stranger = documentUnit("Pa", 1, 0);
    LinearConversion out;
    EXPECT_FALSE(UnitGraph(quantity).convert(stranger, quantity.units[1], out));
}

TEST(UnitGraph, ErrorsGiveTheirMessages) {
    const UnitQuantity rootless = quantityOf({documentUnit("kPa", 0.001, 0)});
    const UnitQuantity badRelative = quantityOf({documentUnit("Pa", 1, 0), documentUnit("x", 0, 0, "nope", 2, 0)});
    const UnitQuantity selfRelative = quantityOf({documentUnit("Pa", 1, 0), documentUnit("a", 0, 0, "a", 2, 0)});
    LinearConversion out;
    EXPECT_EQ(errorOf([&] { UnitGraph{rootless}; }),
              String("UnitGraph: Root (identity scaled) unit not defined for quantity 'pressure' (\"Pressure\")"));
    UnitQuantity unnamed = rootless;
    unnamed.name = String();
    EXPECT_EQ(errorOf([&] { UnitGraph{unnamed}; }),
              String("UnitGraph: Root (identity scaled) unit not defined for quantity 'pressure' (\"pressure\")"));
    EXPECT_EQ(errorOf([&] { UnitGraph{badRelative}; }),
              String("UnitGraph: Relative unit 'pressure:nope' not found for quantity 'pressure' (\"Pressure\")"));
    EXPECT_EQ(errorOf([&] { selfRelative.conversion(selfRelative.units[1], selfRelative.units[0], out); }),
              String("UnitGraph::pathConversion: Infinite loop detected converting pressure:a to pressure:Pa"));
    EXPECT_EQ(errorOf([&] { selfRelative.conversion(selfRelative.units[0], selfRelative.units[1], out); }),
              String("UnitGraph::pathConversion: Infinite loop detected converting pressure:Pa to pressure:a"));
}

TEST(UnitGraph, UserSourcedRootStillRoots) {
    const UnitQuantity quantity = quantityOf({documentUnit("Pa", 1, 0), documentUnit("x", 0, 0, "Pa", 4, 0)});
    ASSERT_TRUE(quantity.units[0].userSource);
    LinearConversion out;
    ASSERT_TRUE(quantity.conversion(quantity.units[1], quantity.units[0], out));
    EXPECT_EQ(out, (LinearConversion{0.25, -0.0}));
}

TEST(ResolveConversions, DerivesMissingMaps) {
    // "late" refers to "mid", which comes after it and is itself resolved
    // from its root map; "lost" names no unit; "bare" states no map at all.
    UnitQuantity quantity = quantityOf({documentUnit("Pa", 1, 0), documentUnit("late", 0, 0, "mid", 3, 1),
                                        documentUnit("mid", 0.01, 5, "", 0, 0),
                                        documentUnit("lost", 0, 0, "none", 2, 0), documentUnit("bare", 0, 0)});
    EXPECT_TRUE(quantity.resolveConversions());
    const Unit& late = quantity.units[1];
    const Unit& mid = quantity.units[2];
    EXPECT_EQ(mid.fromRelative(), (LinearConversion{0.01, 5}));
    EXPECT_DOUBLE_EQ(late.m, 0.03);
    EXPECT_DOUBLE_EQ(late.c, 16);
    EXPECT_EQ(quantity.units[3].m, 0.0);
    EXPECT_EQ(quantity.units[4].relM, 0.0);
}

TEST(ResolveConversions, ResolvesAQuantityDefinedInADocument) {
    // Every unit here, the root included, left its relative map out.
    UnitQuantity quantity =
        quantityOf({documentUnit("Pa", 1, 0), documentUnit("kPa", 0.001, 0), documentUnit("x", 0, 0, "kPa", 2, 1)});
    ASSERT_TRUE(quantity.resolveConversions());
    for (const Unit& unit : quantity.units) {
        EXPECT_FALSE(unit.lacksMap()) << toUtf8(unit.id.toString());
    }
    EXPECT_EQ(quantity.units[0].fromRelative(), LinearConversion{});
    EXPECT_EQ(quantity.units[1].fromRelative(), (LinearConversion{0.001, 0}));
    EXPECT_EQ(quantity.units[2].fromRoot(), (LinearConversion{0.002, 1}));
    LinearConversion out;
    ASSERT_TRUE(quantity.conversion(quantity.units[2], quantity.units[1], out));
    EXPECT_DOUBLE_EQ(out.apply(3), 1);
}

TEST(ResolveConversions, DirectConversionTreatsAMissingScaleAsOne) {
    UnitQuantity quantity = quantityOf({documentUnit("Pa", 1, 0), documentUnit("x", 0, 3, "", 2, 0)});
    quantity.units[1].rel = String();
    LinearConversion out;
    ASSERT_TRUE(quantity.conversion(quantity.units[1], quantity.units[0], out));
    EXPECT_EQ(out, (LinearConversion{1, -3}));
    ASSERT_TRUE(quantity.resolveConversions());
    EXPECT_EQ(quantity.units[1].fromRoot(), (LinearConversion{2, 0}));
}

TEST(ResolveConversions, WithoutRootChangesNothing) {
    UnitQuantity quantity = quantityOf({documentUnit("kPa", 0.001, 0), documentUnit("x", 0, 0, "kPa", 2, 0)});
    EXPECT_FALSE(quantity.resolveConversions());
    EXPECT_EQ(quantity.units[1].m, 0.0);
}

TEST(ResolveConversions, CopyFromNamesakes) {
    UnitQuantity lacking =
        quantityOf({documentUnit("Pa", 1, 0), documentUnit("x", 0, 0, "Pa", 2, 0), documentUnit("orphan", 0, 0)});
    UnitQuantity complete = lacking;
    ASSERT_TRUE(complete.resolveConversions());
    lacking.copyConversionsFrom(complete);
    EXPECT_EQ(lacking.units[1].fromRoot(), (LinearConversion{2, 0}));
    EXPECT_EQ(lacking.units[1].fromRelative(), (LinearConversion{2, 0}));
    EXPECT_EQ(lacking.units[2].m, 0.0);
}

}  // namespace
}  // namespace vorn::units
