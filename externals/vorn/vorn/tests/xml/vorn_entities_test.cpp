#include <gtest/gtest.h>

#include "vorn/xml/vorn_entities.h"

using vorn::String;

TEST(Entities, EscapesWithTheTable) {
    const std::pair<String, String> cases[] = {
        {String("a<b & c"), String("a&lt;b &amp; c")},
        {String("\"'"), String("&quot;&apos;")},
        {String(u"\u00e9"), String("&eacute;")},
        {String(u"\u00a0"), String("&#xA0;")},
        {String(" \t\n\r"), String(" \t\n\r")},
        {String("\f"), String("&#xC;")},
        {String(u"\U0001F600"), String("&#xD83D;&#xDE00;")},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(vorn::escapeEntities(text), escaped);
        EXPECT_EQ(vorn::unescapeEntities(escaped), text);
    }
    EXPECT_EQ(vorn::escapeEntities("it's", u"'"), String("it's"));
}

TEST(Entities, UnescapesKnownReferencesOnly) {
    const std::pair<String, String> cases[] = {
        {String("&nbsp;"), String(" ")},      {String("&#65;&#x41;"), String("AA")},
        {String("&#X41;"), String("&#X41;")}, {String("&bogus;"), String("&bogus;")},
        {String("a & b"), String("a & b")},   {String("&#;"), String("&#;")},
        {String("& &lt;"), String("& <")},    {String("&lf;"), String("&lf;")},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(vorn::unescapeEntities(text), plain);
    }
    EXPECT_EQ(vorn::unescapeXmlEntities("&lf;&cr;&tab;&amp;lf;"), String("\n\r\t&lf;"));
}
