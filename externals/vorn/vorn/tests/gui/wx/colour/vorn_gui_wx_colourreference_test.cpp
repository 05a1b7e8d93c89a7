#include <gtest/gtest.h>

#include <memory>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn_gui_wx_colourtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::text;

IColourSource* named(const char* name) {
    return ColourGroupStatic::instance().findSource(name);
}

IColourSource* systemColour(int index) {
    return ColourGroupSystem::instance().source(index);
}

// The preference colour every reference test may find.
IColourSource* altRowColour() {
    static IColourSource* source = [] {
        auto preference = std::make_unique<ColourSourcePreference>(named("Gainsboro"), "AltRowColour");
        IColourSource* added = preference.get();
        ColourGroupPreferences::instance().add(std::move(preference));
        return added;
    }();
    return source;
}

// Every form a colour text may take, read by fromString: what it binds to (or
// the fixed colour it becomes) and whether it is accepted.
TEST(ColourReference, TextsAndWhatTheyBindTo) {
    const struct {
        const char* text;
        bool accepted;
        IColourSource* source;  // null: a fixed colour (expected) or, when refused, the invalid source
        const char* fixed;
    } cases[] = {
        {"#FF0000", true, nullptr, "255,0,0,255"},
        {"#80FF0000", true, nullptr, "255,0,0,128"},  // alpha first
        {"#ff8000", true, nullptr, "255,128,0,255"},
        {"10, 20, 30", true, nullptr, "10,20,30,255"},
        {"10,20,30,40", true, nullptr, "10,20,30,40"},
        {"System/ButtonFace", true, systemColour(15), nullptr},
        {"system/buttonface", true, systemColour(15), nullptr},  // groups and names ignore case
        {"Named/Red", true, named("Red"), nullptr},
        {"Red", true, named("Red"), nullptr},        // a bare name: every group in registry order
        {"Window", true, systemColour(5), nullptr},  // System is asked before Named
        {"Preferences/AltRowColour", true, altRowColour(), nullptr},
        {"altrowcolour", true, altRowColour(), nullptr},
        {"VornYellow", true, named("GoldenYellow"), nullptr},  // the brand colours' old names
        {"Named/VornCharcoalMediumLight", true, named("CharcoalMediumLight"), nullptr},
        {"vornyellow", false, nullptr, nullptr},    // old names compare exactly
        {"Named/Window", false, nullptr, nullptr},  // Window is a system colour only
        {"Nowhere/Red", false, nullptr, nullptr},
        {"a/b/c", false, nullptr, nullptr},  // looked up whole
        {"Named/", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
        {"NoSuchColour", false, nullptr, nullptr},
        {"#FF00", false, nullptr, nullptr},
        {"#FF00001", false, nullptr, nullptr},
        {"#FF000000FF", false, nullptr, nullptr},
        {"#GG0000", false, nullptr, nullptr},
        {"10, 20", false, nullptr, nullptr},  // a comma makes it a literal, never a name
        {"1,2,3,4,5", false, nullptr, nullptr},
        {"1,x,3", false, nullptr, nullptr},
        {"Red,", false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SmartColour colour(Colour{1, 2, 3, 4});
        SmartColour fallback(Colour{9, 9, 9, 255});
        colour.setDefaultSource(&fallback);
        EXPECT_EQ(colour.fromString(c.text), c.accepted) << c.text;
        EXPECT_EQ(colour.defaultSource(), &fallback) << c.text;  // the default binding is kept
        if (!c.accepted) {
            EXPECT_EQ(colour.source(), invalidColourSource()) << c.text;
            EXPECT_EQ(text(colour.colour()), "0,0,0,255") << c.text;
        } else if (c.source != nullptr) {
            EXPECT_EQ(colour.source(), c.source) << c.text;
            EXPECT_EQ(text(colour.colour()), text(currentColour(*c.source))) << c.text;
        } else {
            EXPECT_EQ(colour.source(), nullptr) << c.text;
            EXPECT_EQ(text(colour.colour()), c.fixed) << c.text;
        }
    }
}

TEST(ColourReference, TextConstructorTakesLiteralsAsTheirOwnDefault) {
    const SmartColour literal("#123456");
    EXPECT_EQ(literal.source(), nullptr);
    EXPECT_EQ(literal.defaultSource(), nullptr);
    EXPECT_EQ(text(literal.defaultColour()), "18,52,86,255");
    const SmartColour reference("Named/Red");
    EXPECT_EQ(reference.source(), named("Red"));
    EXPECT_EQ(reference.defaultSource(), nullptr);
    const SmartColour unknown("Named/Nothing");
    EXPECT_EQ(unknown.source(), invalidColourSource());
}

TEST(ColourReference, WrittenNamesReadBackToTheSameBinding) {
    std::vector<IColourSource*> sources{altRowColour()};
    for (int group = 0; group < 2; ++group) {
        const ColourGroup& colours = ColourGroupRegistry::group(group);
        for (int i = 0; i < colours.size(); ++i) {
            sources.push_back(colours.source(i));
        }
    }
    for (IColourSource* source : sources) {
        const SmartColour written(source);
        SmartColour read;
        ASSERT_TRUE(read.fromString(written.qualifiedName())) << toUtf8(written.qualifiedName());
        EXPECT_EQ(read.source(), source) << toUtf8(written.qualifiedName());
    }
    for (const Colour& fixed : {Colour{0, 0, 0, 255}, Colour{1, 2, 3, 0}, Colour{255, 128, 7, 200}}) {
        SmartColour read;
        ASSERT_TRUE(read.fromString(SmartColour(fixed).qualifiedName()));
        EXPECT_TRUE(read == SmartColour(fixed)) << text(fixed);
    }
    EXPECT_EQ(toUtf8(SmartColour(systemColour(15)).qualifiedName()), "System/ButtonFace");
    EXPECT_EQ(toUtf8(SmartColour(altRowColour()).qualifiedName()), "Preferences/AltRowColour");
}

TEST(ColourGroups, RegistryAndTables) {
    EXPECT_EQ(ColourGroupRegistry::count(), 3);
    EXPECT_EQ(toUtf8(ColourGroupRegistry::group(0).name()), "System");
    EXPECT_EQ(toUtf8(ColourGroupRegistry::group(1).name()), "Named");
    EXPECT_EQ(ColourGroupRegistry::indexOfGroup("PREFERENCES"), 2);
    EXPECT_EQ(ColourGroupRegistry::indexOfGroup("Other"), -1);
    EXPECT_THROW(ColourGroupRegistry::group(3), std::out_of_range);

    const ColourGroup& system = ColourGroupSystem::instance();
    ASSERT_EQ(system.size(), 31);
    EXPECT_EQ(toUtf8(system.source(0)->name()), "Scrollbar");
    EXPECT_EQ(toUtf8(system.source(17)->name()), "GrayText");
    EXPECT_EQ(toUtf8(system.source(30)->name()), "MenuBar");
    EXPECT_THROW(system.source(31), std::out_of_range);

    const ColourGroup& namedColours = ColourGroupStatic::instance();
    ASSERT_EQ(namedColours.size(), 146);
    const struct {
        const char* name;
        int index;
        const char* colour;
    } rows[] = {
        {"AliceBlue", 0, "240,248,255,255"},     {"Aqua", 2, "0,255,255,255"},
        {"DarkSeaGreen", 33, "143,188,139,255"}, {"Charcoal", 47, "44,59,62,255"},
        {"GoldenYellow", 51, "253,184,19,255"},  {"Navyblue", 101, "159,175,223,255"},
        {"YellowGreen", 145, "154,205,50,255"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(namedColours.indexOfName(row.name), row.index) << row.name;
        EXPECT_EQ(text(currentColour(*namedColours.source(row.index))), row.colour) << row.name;
    }
    EXPECT_EQ(namedColours.indexOfColour(Colour{0, 255, 255, 255}), 2);  // Aqua before Cyan
    EXPECT_EQ(namedColours.indexOfColour(Colour{255, 0, 255, 255}), namedColours.indexOfName("Fuchsia"));
    EXPECT_EQ(namedColours.indexOfColour(Colour{1, 2, 3, 255}), -1);
    EXPECT_EQ(namedColourSourceFor(Colour{0, 255, 255, 255}), named("Aqua"));
    EXPECT_EQ(namedColourSourceFor(Colour{1, 2, 3, 255}), invalidColourSource());
}

TEST(ColourGroups, CustomGroupRefusesANullSource) {
    auto& preferences = ColourGroupPreferences::instance();
    const int size = preferences.size();
    EXPECT_THROW(preferences.add(nullptr), std::invalid_argument);
    EXPECT_EQ(preferences.size(), size);
}

}  // namespace
}  // namespace vorn::gui::wx
