#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/modeltesting.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitsxml.h"
#include "vorn/units/vorn_units_unitsystem.h"
#include "vorn/xml/vorn_archivexml.h"

namespace vorn::units {
namespace {

String xmlOf(const UnitsModel& model) {
    String text;
    UnitsModel::toXml(model, text);
    return text;
}

UnitsModel read(const std::string& utf8, std::vector<String>* warnings = nullptr) {
    UnitsModel model;
    UnitsModel::fromXml(model, String::fromUtf8(utf8), 1, [warnings](const String& text) {
        if (warnings) {
            warnings->push_back(text);
        }
    });
    return model;
}

std::string units(const std::string& body) {
    return "<units>" + body + "</units>";
}

// The "unit" elements of body read into a quantity on its own.
void readUnitsInto(UnitQuantity& quantity, const char* body) {
    ArchiveXml archive(Archive::FlagText | Archive::FlagLoading);
    archive.fromString(String::fromUtf8(std::string("<quantity>") + body + "</quantity>"));
    ArchiveXmlScope scope(archive, "quantity");
    quantity.serializeUnits(archive);
}

// Every field the document carries; relM and relC of units without a
// relative unit are compared after the resolver ran, as a unit system runs it.
void expectSameUnit(const Unit& expected, const Unit& actual) {
    const std::string where = toUtf8(expected.id.toString());
    EXPECT_EQ(actual.id, expected.id) << where;
    EXPECT_EQ(actual.longName, expected.longName) << where;
    EXPECT_EQ(actual.displayUnit, expected.displayUnit) << where;
    EXPECT_EQ(actual.m, expected.m) << where;
    EXPECT_EQ(actual.c, expected.c) << where;
    EXPECT_EQ(actual.relM, expected.relM) << where;
    EXPECT_EQ(actual.relC, expected.relC) << where;
    EXPECT_EQ(actual.aliases, expected.aliases) << where;
    EXPECT_EQ(actual.rel, expected.rel) << where;
    EXPECT_EQ(actual.attributes, expected.attributes) << where;
    EXPECT_EQ(actual.description, expected.description) << where;
    EXPECT_TRUE(actual.userSource) << where;
}

void expectSameModel(const UnitsModel& expected, UnitsModel& actual) {
    ASSERT_EQ(actual.count(), expected.count());
    for (int row = 0; row < expected.count(); ++row) {
        const UnitQuantity& want = *expected.quantityAt(row);
        UnitQuantity& got = *actual.quantityAt(row);
        got.resolveConversions();
        const std::string where = toUtf8(want.id);
        EXPECT_EQ(got.id, want.id) << where;
        EXPECT_EQ(got.name, want.name) << where;
        EXPECT_EQ(got.overrides, want.overrides) << where;
        EXPECT_EQ(got.attributes, want.attributes) << where;
        EXPECT_EQ(got.description, want.description) << where;
        ASSERT_EQ(got.unitCount(), want.unitCount()) << where;
        for (int unit = 0; unit < want.unitCount(); ++unit) {
            expectSameUnit(want.units[static_cast<std::size_t>(unit)], got.units[static_cast<std::size_t>(unit)]);
        }
    }
}

Unit unit(const char* name, double m, double c = 0) {
    Unit made(String::fromUtf8(name), String::fromUtf8(name), m, c);
    made.userSource = true;
    return made;
}

// User quantities with what the built-in table lacks: relative units,
// texts that need escaping or keep their blanks, aliases, attributes,
// override, a third identifier part and factors that fixed decimals lose.
UnitsModel userModel() {
    UnitsModel model;
    UnitQuantity* flux = model.addQuantity("flux", String::fromUtf8("Magnetic flux <Φ>"));
    flux->description = String::fromUtf8("  two lines:\nfirst & \"second\"  ");
    flux->attributes = {{"origin", "ecu"}, {"note", String::fromUtf8("a<b & c>d µ")}};
    flux->overrides = true;
    flux->addUnit(unit("Wb", 1));
    Unit milli = unit("mWb", 1000);
    milli.aliases = {"milliweber", "mweber"};
    milli.description = "small";
    milli.attributes = {{"k", ""}};
    flux->addUnit(milli);
    Unit tiny = unit("fWb", 1e15);
    tiny.rel = "mWb";
    tiny.relM = 1e12;
    tiny.relC = -1.0 / 3.0;
    flux->addUnit(tiny);
    Unit extra = unit("xWb", 1.0 / 9.4607304725808e15, 0.1);
    extra.id = UnitID("xWb", "", "scaled");
    flux->addUnit(extra);
    UnitQuantity* ratio = model.addQuantity("ratio", "");
    ratio->addUnit(unit("", 1));
    return model;
}

TEST(UnitsXml, BuiltinTableRoundTrips) {
    UnitsModel back = read(toUtf8(xmlOf(builtinUnits())));
    expectSameModel(builtinUnits(), back);
}

TEST(UnitsXml, UserUnitsRoundTrip) {
    const UnitsModel model = userModel();
    const String text = xmlOf(model);
    UnitsModel back = read(toUtf8(text));
    expectSameModel(model, back);
    EXPECT_EQ(xmlOf(back), text);
}

TEST(UnitsXml, QuantityWithoutIdIsWrittenButNotReadBack) {
    UnitsModel model;
    model.addQuantity("", "Nameless")->addUnit(unit("u", 1));
    model.addQuantity("kept", "Kept");
    std::vector<String> warnings;
    const UnitsModel back = read(toUtf8(xmlOf(model)), &warnings);
    EXPECT_EQ(warnings.size(), 1u);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.quantityAt(0)->id, String("kept"));
}

TEST(UnitsXml, WritesTheDocumentLayout) {
    UnitsModel model;
    UnitQuantity* speed = model.addQuantity("speed", "Speed");
    speed->description = "How fast";
    speed->attributes = {{"b", "2"}, {"a", "1"}};
    speed->addUnit(Unit(Unit("Metres / Second", "m/s", 1, 0), {"mps"}));
    Unit knots("Knots", "kn", 0, 0);
    knots.rel = "m/s";
    knots.relM = 1.94384;
    knots.relC = 0;
    speed->addUnit(knots);
    EXPECT_EQ(toUtf8(xmlOf(model)), R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<units>
    <quantity id="speed" name="Speed">
        <description>How fast</description>
        <attributes>
            <item>
                <key>a</key>
                <value>1</value>
            </item>
            <item>
                <key>b</key>
                <value>2</value>
            </item>
        </attributes>
        <unit id="speed:m/s" name="Metres / Second" unit="m/s" m="1" c="0">
            <aliases>
                <item>mps</item>
            </aliases>
        </unit>
        <unit id="speed:kn" name="Knots" unit="kn" m="0" c="0" rel_m="1.94384" rel_c="0" rel="m/s"/>
    </quantity>
</units>
)");
}

TEST(UnitsXml, ReadsWhatTheDocumentStates) {
    std::vector<String> warnings;
    UnitsModel model = read(units(R"(
        <quantity name="no id"><unit id="x" m="1"/></quantity>
        <quantity id="pressure" name="Pressure" override="1">
            <unit id="pressure:myPa" m="2"/>
            <unit id="pressure:myKPa" rel="pressure:kPa" rel_m="0.5" rel_c="3"/>
            <unit id="old" long_name="Old Name" display_unit="on"/>
            <unit id="both" long_name="Old" display_unit="o" name="New" unit="n" rel="a" user_src="b"/>
            <unit id="mapped"><attributes><item><key>k</key><value>1</value></item>
                <item><key>k</key><value>2</value></item></attributes></unit>
        </quantity>
        <quantity id="temperature"/>)"),
                            &warnings);
    ASSERT_EQ(warnings, std::vector<String>{String("Loading units: Ignored 'quantity' with empty 'id' attribute")});
    ASSERT_EQ(model.count(), 2);
    const UnitQuantity& pressure = *model.quantityAt(0);
    EXPECT_TRUE(pressure.overrides);
    EXPECT_FALSE(model.quantityAt(1)->overrides);
    ASSERT_EQ(pressure.unitCount(), 5);
    const Unit& myPa = pressure.units[0];
    EXPECT_EQ(myPa.id, UnitID("myPa", "pressure"));
    EXPECT_EQ(myPa.m, 2.0);
    EXPECT_EQ(myPa.c, 0.0);
    EXPECT_EQ(myPa.relM, 0.0);
    EXPECT_TRUE(myPa.userSource);
    const Unit& myKPa = pressure.units[1];
    EXPECT_EQ(myKPa.rel, String("kPa"));
    EXPECT_EQ(myKPa.m, 0.0);
    EXPECT_EQ(myKPa.relM, 0.5);
    EXPECT_EQ(myKPa.relC, 3.0);
    EXPECT_EQ(pressure.units[2].longName, String("Old Name"));
    EXPECT_EQ(pressure.units[2].displayUnit, String("on"));
    EXPECT_EQ(pressure.units[2].id, UnitID("old", "pressure"));
    EXPECT_EQ(pressure.units[3].longName, String("New"));
    EXPECT_EQ(pressure.units[3].displayUnit, String("n"));
    EXPECT_EQ(pressure.units[3].rel, String("b"));
    EXPECT_EQ(pressure.units[4].attributes.at("k"), String("2"));
}

TEST(UnitsXml, AcceptsNumbersInTheirClassicForms) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"2", 2}, {"+2.5", 2.5}, {" -3 ", -3}, {"1e-3", 1e-3}, {".5", 0.5}, {"7.", 7}, {"", 0}};
    for (const auto& c : cases) {
        UnitsModel model =
            read(units(std::string("<quantity id=\"q\"><unit id=\"u\" m=\"") + c.text + "\"/></quantity>"));
        EXPECT_EQ(model.quantityAt(0)->units[0].m, c.value) << c.text;
    }
}

// A bad document fails as a whole: the target keeps exactly what it held.
TEST(UnitsXml, RefusesBadDocumentsAndLeavesTheModelAsItWas) {
    const std::string good = R"(<quantity id="good"><unit id="a" m="1"/></quantity>)";
    const struct {
        const char* name;
        std::string text;
        const char* message;  // part of the error's text
    } cases[] = {
        {"malformed XML", "<units><quantity id=\"q\">", "Corrupted XML Archive"},
        {"no units element", "<quantities/>", "holds no 'units' element"},
        {"empty text", "", "holds no 'units' element"},
        {"unit without id", units(good + R"(<quantity id="q"><unit m="1"/></quantity>)"), "'unit' without 'id'"},
        {"m not a number", units(good + R"(<quantity id="q"><unit id="u" m="abc"/></quantity>)"),
         "'m' of unit 'u' is not a number: \"abc\""},
        {"c with trailing text", units(R"(<quantity id="q"><unit id="u" m="1" c="1.5x"/></quantity>)"), "'c' of unit"},
        {"rel_m not finite", units(R"(<quantity id="q"><unit id="u" rel_m="nan"/></quantity>)"), "'rel_m' of unit"},
        {"rel_c out of range", units(R"(<quantity id="q"><unit id="u" rel_c="1e999"/></quantity>)"), "'rel_c' of unit"},
        {"hexadecimal number", units(R"(<quantity id="q"><unit id="u" m="0x10"/></quantity>)"), "is not a number"},
        {"blank inside a number", units(R"(<quantity id="q"><unit id="u" m="1 2"/></quantity>)"), "is not a number"},
        {"two signs", units(R"(<quantity id="q"><unit id="u" m="+-1"/></quantity>)"), "is not a number"},
        {"override not a flag", units(R"(<quantity id="q" override="maybe"/>)"), "maybe"},
        {"quantity id with a colon", units(R"(<quantity id="q:r"/>)"), "quantity id 'q:r' contains ':'"},
        {"quantity twice", units(good + R"(<quantity id="q"/><quantity id="q"/>)"), "quantity 'q' appears twice"},
        {"quantity the model holds", units(R"(<quantity id="held"/>)"), "quantity 'held' appears twice"},
        {"unit twice", units(R"(<quantity id="q"><unit id="u" m="1"/><unit id="q:u" m="2"/></quantity>)"),
         "unit 'u' appears twice in quantity 'q'"},
        {"relative unit of another quantity",
         units(R"(<quantity id="q"><unit id="q:u" m="1"/><unit id="q:v" rel="p:u"/></quantity>)"),
         "relative unit quanitity does not match unit ID"},
        {"relative identifier without quantity part",
         units(R"(<quantity id="pressure"><unit id="x" rel="pressure:kPa"/></quantity>)"),
         "relative unit quanitity does not match unit ID"},
        {"unit relative to itself", units(R"(<quantity id="q"><unit id="r" m="1"/><unit id="u" rel="u"/></quantity>)"),
         "quantity 'q' form a loop at 'u'"},
        {"a circle behind a chain",
         units(R"(<quantity id="q"><unit id="a" rel="b"/><unit id="b" rel="c"/><unit id="c" rel="b"/></quantity>)"),
         "form a loop at 'b'"},
    };
    for (const auto& c : cases) {
        UnitsModel model;
        model.addQuantity("held", "Held")->addUnit(unit("h", 1));
        const String before = xmlOf(model);
        try {
            UnitsModel::fromXml(model, String::fromUtf8(c.text));
            ADD_FAILURE() << c.name << ": read";
        } catch (const Exception& error) {
            EXPECT_NE(toUtf8(error.message()).find(c.message), std::string::npos)
                << c.name << ": " << toUtf8(error.message());
        }
        EXPECT_EQ(xmlOf(model), before) << c.name;
    }
}

TEST(UnitsXml, AppendsAfterTheQuantitiesHeld) {
    UnitsModel model;
    model.addQuantity("held", "Held");
    UnitsModel::fromXml(model, String::fromUtf8(units(R"(<quantity id="a"/><quantity id="b"/>)")));
    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(model.quantityAt(1)->id, String("a"));
    EXPECT_EQ(model.quantityAt(2)->id, String("b"));
}

// Views of the list learn of each quantity read as the list appends it, in
// document order: rows inserted, then all changed, with the quantity already
// complete, so a view that takes it up on insertion misses none of it. A
// skipped quantity and a refused document tell them nothing.
TEST(UnitsXml, ReadingTellsTheViewsOfTheListOfEachQuantity) {
    UnitsModel model;
    model.addQuantity("held", "Held");
    testsupport::SignalRecorder recorder(model);
    std::vector<std::string> seenOnInsert;
    model.rowsInserted().connect(
        [&](const ModelIndex&, int first, int) {
            const UnitQuantity& added = *model.quantityAt(first);
            seenOnInsert.push_back(toUtf8(added.id) + " " + toUtf8(added.description) + " " +
                                   std::to_string(added.unitCount()));
        },
        &recorder);
    UnitsModel::fromXml(model, String::fromUtf8(units(R"(
        <quantity id="a"><description>first</description><unit id="u" m="1"/><unit id="v" m="2"/></quantity>
        <quantity name="skipped"/>
        <quantity id="b"/>)")),
                        1, [](const String&) {});
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"rowsInserted 1-1", "changed", "rowsInserted 2-2", "changed"}));
    EXPECT_EQ(seenOnInsert, (std::vector<std::string>{"a first 2", "b  0"}));

    EXPECT_THROW(UnitsModel::fromXml(model, String::fromUtf8(units(R"(<quantity id="c"/><quantity id="a"/>)"))),
                 UnitsXmlException);
    EXPECT_TRUE(recorder.take().empty());
}

// Units read into a quantity the list holds arrive through addUnit, so the
// quantity's own views see each row; refused units reach none of them.
TEST(UnitsXml, UnitsReadIntoAHeldQuantityAreAnnounced) {
    UnitQuantity pressure("pressure", "Pressure");
    pressure.addUnit(unit("Pa", 1));
    testsupport::SignalRecorder recorder(pressure);
    const auto readUnits = [&pressure](const char* body) { readUnitsInto(pressure, body); };
    readUnits(R"(<unit id="kPa" m="0.001"/><unit id="hPa" rel="kPa" rel_m="10"/>)");
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"rowsInserted 1-1", "changed", "rowsInserted 2-2", "changed"}));
    EXPECT_THROW(readUnits(R"(<unit id="bar" m="1e-5"/><unit id="Pa" m="1"/>)"), UnitsXmlException);
    EXPECT_TRUE(recorder.take().empty());
}

// One unit element either way; reading replaces every field of the unit and
// leaves the user source to the quantity that takes the unit.
TEST(UnitsXml, UnitElementRoundTrips) {
    Unit knots = unit("kn", 0);
    knots.id = UnitID("kn", "speed");
    knots.rel = "m/s";
    knots.relM = 1.94384;
    knots.aliases = {"knot"};
    ArchiveXml writer(Archive::FlagText);
    {
        ArchiveXmlScope scope(writer, "unit");
        knots.serialize(writer);
    }
    String text;
    writer.toString(text, false);
    ArchiveXml reader(Archive::FlagText | Archive::FlagLoading);
    reader.fromString(text);
    ArchiveXmlScope scope(reader, "unit");
    Unit back = unit("stale", 5);
    back.description = "stale";
    back.serialize(reader);
    EXPECT_FALSE(back.userSource);
    back.userSource = true;
    expectSameUnit(knots, back);
}

TEST(UnitsXml, QuantityUnitsAreCheckedWithThoseHeld) {
    UnitsModel model;
    UnitQuantity* pressure = model.addQuantity("pressure", "Pressure");
    pressure->addUnit(unit("Pa", 1));
    pressure->addUnit(unit("kPa", 0.001));
    // A name the list already repeats is no reason to refuse new units.
    pressure->addUnit(unit("Pa", 1));
    const auto readUnits = [pressure](const char* body) { readUnitsInto(*pressure, body); };
    EXPECT_THROW(readUnits(R"(<unit id="bar" m="1e-5"/><unit id="kPa" m="0.001"/>)"), UnitsXmlException);
    EXPECT_THROW(readUnits(R"(<unit id="a" rel="b"/><unit id="b" rel="a"/>)"), UnitsXmlException);
    EXPECT_EQ(pressure->unitCount(), 3);
    readUnits(R"(<unit id="hPa" rel="kPa" rel_m="10"/>)");
    ASSERT_EQ(pressure->unitCount(), 4);
    EXPECT_EQ(pressure->units[3].id, UnitID("hPa", "pressure"));
    EXPECT_TRUE(pressure->units[3].userSource);
}

// A relative unit that the document does not hold may name a unit of the
// quantity the document joins; the unit system decides when it merges.
TEST(UnitsXml, RelativeUnitsOutsideTheDocumentMeetTheUnitSystem) {
    UnitSystem system;
    system.setUserUnits(
        read(units(R"(<quantity id="pressure"><unit id="pressure:xhPa" rel="pressure:kPa" rel_m="10"/></quantity>)")));
    const UnitsModel& user = system.userUnits();
    ASSERT_EQ(user.count(), 1);
    EXPECT_DOUBLE_EQ(user.quantityAt(0)->units[0].m, 0.01);
    EXPECT_DOUBLE_EQ(system.activeUnits().find(UnitID("xhPa", "pressure"))->m, 0.01);

    const UnitsModel unknown = read(
        units(R"(<quantity id="pressure" override="1"><unit id="Pa" m="1"/><unit id="x" rel="nothing"/></quantity>)"));
    EXPECT_THROW(system.setUserUnits(unknown), Exception);
    EXPECT_EQ(system.userUnits().quantityAt(0)->units[0].id, UnitID("xhPa", "pressure"));
}

}  // namespace
}  // namespace vorn::units
