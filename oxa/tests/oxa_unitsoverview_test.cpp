#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "oxa/oxa_unitsoverview.h"
#include "vorn/units/vorn_units_builtinunits.h"

namespace oxa {
namespace {

using vorn::String;
using vorn::units::Unit;
using vorn::units::UnitsModel;

std::string readGolden(const char* name) {
    std::ifstream file(std::string(VORN_TEST_DATA "/") + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

HtmlColours themeColours() {
    HtmlColours colours;
    colours.plain = false;
    colours.background = "#FFFFFF";
    colours.text = "#000000";
    colours.border = "#A0A0A0";
    colours.link = "#3399FF80";
    return colours;
}

// Names with markup, quotes, apostrophes and blanks; an unnamed quantity;
// one without units.
UnitsModel trickyUnits() {
    UnitsModel units;
    vorn::units::UnitQuantity* ratio = units.addQuantity("ratio", "Ratio <& \"Co\">");
    ratio->addUnit(Unit("Parts < 1 & O'Neil's", "p<1", 1, 0));
    ratio->addUnit(Unit(Unit(" Spaced  name ", "x", 2, 0), {"a&b", "it's"}));
    units.addQuantity("bare", "");
    return units;
}

TEST(UnitsOverview, MatchesTheGoldenPage) {
    const String page = unitsOverviewHtml(trickyUnits(), themeColours(), "Maker & Co's Designer");
    EXPECT_EQ(vorn::toUtf8(page), readGolden("units_overview.html"));
}

TEST(UnitsOverview, PrintablePageHasNoColourAttributes) {
    const UnitsModel units = trickyUnits();
    std::string coloured = vorn::toUtf8(unitsOverviewHtml(units, themeColours(), "App"));
    const std::string plain = vorn::toUtf8(unitsOverviewHtml(units, HtmlColours{}, "App"));
    for (const std::string attributes :
         {" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#3399FF80\"",
          " bordercolor =\"#A0A0A0\" bordercolorlight=\"#A0A0A0\" bordercolordark=\"#A0A0A0\""}) {
        for (auto at = coloured.find(attributes); at != std::string::npos; at = coloured.find(attributes)) {
            coloured.erase(at, attributes.size());
        }
    }
    EXPECT_EQ(coloured, plain);
}

TEST(UnitsOverview, EmptyListHasOnlyTheFrame) {
    EXPECT_EQ(unitsOverviewHtml(UnitsModel(), HtmlColours{}, "A<B"),
              String("<html><body><h2>Units Overview</h2><h3>A&lt;B</h3></body></html>"));
}

TEST(UnitsOverview, BuiltinAliasesFollowTheScriptName) {
    const String page = unitsOverviewHtml(vorn::units::builtinUnits(), HtmlColours{}, "App");
    const String row =
        "<tr><td valign=\"top\">Revolutions / Minute</td><td valign=\"top\">rpm</td>"
        "<td valign=\"top\">angular_speed:rpm<br><br><i>Aliases:</i><br>RPM</td></tr>";
    EXPECT_NE(page.view().find(row.view()), std::u16string_view::npos);
}

TEST(HtmlEscape, Table) {
    const struct {
        const char16_t* text;
        const char16_t* escaped;
    } cases[] = {
        {u"", u""},
        {u"plain", u"plain"},
        {u"a<b>&\"c\"", u"a&lt;b&gt;&amp;&quot;c&quot;"},
        {u"it's", u"it's"},
        {u"line\r\nbreak\ttab", u"line&cr;&lf;break&tab;tab"},
        {u" lead", u"&nbsp;lead"},
        {u"trail ", u"trail&nbsp;"},
        {u" ", u"&nbsp;"},
        {u"a  b", u"a &nbsp;b"},
        {u"\u00B5s \u03A9", u"&micro;s &Omega;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(htmlEscape(String(c.text)), String(c.escaped)) << vorn::toUtf8(String(c.text));
    }
}

}  // namespace
}  // namespace oxa
