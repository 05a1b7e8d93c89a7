#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_domxmlformat.h"
#include "vorn/xml/vorn_xmlcursor.h"

using vorn::Dom;
using vorn::DomElement;
using vorn::String;

namespace {

String toText(const Dom& dom, bool declaration = false) {
    vorn::DomXmlFormat format;
    format.writeDeclaration = declaration;
    String out;
    format.writeDocumentToString(dom, out);
    return out;
}

}  // namespace

TEST(Dom, NewDocumentHasAnEmptyContentRoot) {
    Dom dom;
    EXPECT_EQ(dom.documentNode().childCount(), 1u);
    ASSERT_NE(dom.contentRoot(), nullptr);
    EXPECT_FALSE(dom.contentRoot()->hasChildren());
    EXPECT_EQ(dom.contentRoot()->findElement(""), nullptr);
}

TEST(Dom, PathsFindAndCreateElements) {
    Dom dom;
    DomElement* main = dom.contentRoot()->findOrCreateElement("notes/main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), String("main"));
    EXPECT_EQ(dom.contentRoot()->findOrCreateElement("notes/main"), main);
    EXPECT_EQ(dom.contentRoot()->findElement("notes//main"), main);
    EXPECT_EQ(dom.contentRoot()->findElement("notes/other"), nullptr);
}

TEST(Dom, AttributesAndClonesAreIndependent) {
    DomElement element("e");
    element.setAttribute("a", "1");
    element.setAttribute("b", "2");
    element.setAttribute("a", "3");
    ASSERT_EQ(element.attributes().size(), 2u);
    EXPECT_EQ(element.attributes()[0], DomElement::Attribute("a", "3"));
    element.appendElement("child")->setAttribute("x", "y");
    std::unique_ptr<vorn::DomNode> copy(element.clone());
    copy->asElement()->findChildElement("child")->setAttribute("x", "changed");
    EXPECT_EQ(element.findChildElement("child")->attribute("x"), String("y"));
    bool found = true;
    vorn::DomText text("t");
    EXPECT_TRUE(text.attribute("a", &found).isEmpty());
    EXPECT_FALSE(found);
}

TEST(Dom, SwapChildrenMovesParents) {
    vorn::DomRoot a;
    vorn::DomRoot b;
    a.appendElement("x");
    b.appendElement("y");
    b.appendElement("z");
    vorn::DomComposite::swapChildren(a, b);
    EXPECT_EQ(a.childCount(), 2u);
    for (const auto& child : a.children()) {
        EXPECT_EQ(child->parent(), &a);
    }
    EXPECT_EQ(b.firstChild()->parent(), &b);
    b.firstChild()->remove();
    EXPECT_EQ(b.childCount(), 0u);
}

TEST(DomXmlFormat, EscapesAndReadsBack) {
    EXPECT_EQ(vorn::DomXmlFormat::escape("a  b ", true, true), String("a &nbsp;b&nbsp;"));
    EXPECT_EQ(vorn::DomXmlFormat::escape("<\"'\t\n>", true, true), String("&lt;&quot;'&tab;&lf;&gt;"));
    EXPECT_EQ(vorn::DomXmlFormat::escape("<\"\t\n", false, false), String("&lt;\"\t\n"));
    EXPECT_EQ(vorn::DomXmlFormat::cdata("a]]>b"), String("<![CDATA[a]]]]><![CDATA[>b]]>"));
    vorn::DomXmlFormat format;
    EXPECT_EQ(format.normalise(String("  x\r\n\ty  ")), String(" x y "));
    EXPECT_EQ(format.normalise(String("&amp;lt; &nbsp;&lf;")), String("&lt;  \n"));
}

TEST(DomXmlFormat, DeclarationNamesTheEncoding) {
    vorn::DomXmlFormat format;
    format.codePage = 1200;
    EXPECT_EQ(format.declaration(), String("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>"));
    std::istringstream plain("<a/>");
    EXPECT_FALSE(format.readDeclaration(plain));
    EXPECT_EQ(plain.tellg(), 0);
    std::istringstream latin("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>");
    EXPECT_TRUE(format.readDeclaration(latin));
    EXPECT_EQ(format.codePage, 28591);
}

TEST(DomXmlFormat, RoundTripsTextValues) {
    const String values[] = {
        String("a  b"),
        String("  lead and trail  "),
        String("line\nbreak\r\nand\ttab"),
        String("x]]>y"),
        String(u"gr\u00fc\u00dfe \u20ac \U0001F600"),
        String("<&\"'>"),
        String("&amp;lt;"),
        String(" "),
    };
    for (const String& value : values) {
        Dom dom;
        DomElement* e = dom.contentRoot()->appendElement("e");
        e->setAttribute("v", value);
        e->appendElement("t")->appendChild(new vorn::DomText(value));
        e->appendElement("c")->appendChild(new vorn::DomCDATA(value));
        const String text = toText(dom, true);
        std::istringstream bytes(vorn::toUtf8(text));
        Dom back;
        ASSERT_TRUE(vorn::XmlTextReader::read(bytes, back).ok) << vorn::toUtf8(text);
        DomElement* e2 = back.contentRoot()->findElement("e");
        ASSERT_NE(e2, nullptr);
        EXPECT_EQ(e2->attribute("v"), value) << vorn::toUtf8(text);
        EXPECT_EQ(e2->findElement("t")->firstChild()->asText()->text(), value) << vorn::toUtf8(text);
        EXPECT_EQ(e2->findElement("c")->firstChild()->asCDATA()->text(), value) << vorn::toUtf8(text);
    }
}

TEST(DomXmlFormat, ReadsStructureAndRefusesBadText) {
    Dom dom;
    ASSERT_TRUE(dom.parse("<a>x<!--c-->y<?pi a=\"b\"?><b/></a>").ok);
    EXPECT_EQ(dom.contentRoot()->findElement("a")->childCount(), 4u);
    EXPECT_EQ(toText(dom), String("<a>xy<b/></a>"));
    ASSERT_TRUE(dom.parse("<a> \n </a>").ok);
    EXPECT_FALSE(dom.contentRoot()->findElement("a")->hasChildren());
    ASSERT_TRUE(dom.parse("<a></b>").ok);
    const std::pair<const char*, std::pair<int, int>> bad[] = {
        {"<a>", {1, 3}}, {"<a>\n<!-- x -- y -->", {2, 9}}, {"<a b=c></a>", {1, 6}}, {"</a>", {1, 3}}, {"<a/", {1, 3}},
        {"x", {1, 0}},
    };
    for (const auto& [text, place] : bad) {
        const vorn::DomParseResult result = dom.parse(text);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_EQ(result.line, place.first) << text;
        EXPECT_EQ(result.column, place.second) << text;
    }
    EXPECT_TRUE(dom.parse("").ok);
}

TEST(DomXmlFormat, PrettyPrintsWithTabs) {
    Dom dom;
    ASSERT_TRUE(dom.parse("<p><c>abc</c><d/></p>").ok);
    vorn::DomXmlFormat format;
    format.writeDeclaration = false;
    format.prettyPrint = true;
    String out;
    format.writeDocumentToString(dom, out);
    EXPECT_EQ(out, String("<p>\n\t<c>abc</c>\n\t<d/>\n</p>\n"));
}

TEST(Dom, FilesSaveAtomicallyAndLoad) {
    const String path = String::fromUtf8(::testing::TempDir() + "dom_file.xml");
    Dom dom;
    dom.contentRoot()->findOrCreateElement("settings/kvp")->appendChild(new vorn::DomText("{\"a\": 1}"));
    dom.saveFile(path);
    std::ifstream file(vorn::toUtf8(path));
    std::string first;
    std::getline(file, first, '>');
    EXPECT_EQ(first, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?");
    Dom back;
    back.loadFile(path);
    EXPECT_EQ(back.contentRoot()->findElement("settings/kvp")->firstChild()->asText()->text(), String("{\"a\": 1}"));
    std::ofstream(vorn::toUtf8(path)) << "<a><b></a";
    EXPECT_THROW(back.loadFile(path), vorn::DomXmlException);
    EXPECT_THROW(back.loadFile("/nonexistent/x.xml"), vorn::Exception);
    EXPECT_THROW(dom.saveFile("/nonexistent/x.xml"), vorn::Exception);
}

TEST(XmlCursor, OpensChildrenByNameInOrder) {
    Dom dom;
    ASSERT_TRUE(dom.parse("<p><a n=\"1\"/><b/><a n=\"2\"/><c/></p>").ok);
    vorn::XmlCursor cursor;
    cursor.reset(dom.documentNode());
    EXPECT_TRUE(cursor.isValid());
    EXPECT_EQ(cursor.parentNode(), nullptr);
    ASSERT_TRUE(cursor.openChild("p"));
    ASSERT_TRUE(cursor.openChild("a"));
    EXPECT_EQ(cursor.currentNode()->attribute("n"), String("1"));
    cursor.ascend();
    ASSERT_TRUE(cursor.openChild("b"));
    cursor.ascend();
    ASSERT_TRUE(cursor.openChild("a"));
    EXPECT_EQ(cursor.currentNode()->attribute("n"), String("2"));
    cursor.ascend();
    EXPECT_FALSE(cursor.openChild("a"));
    EXPECT_FALSE(cursor.isValid());
    vorn::XmlCursor empty;
    EXPECT_TRUE(cursor.equals(empty));
}

TEST(XmlCursor, NamedChildIteratorStopsForGood) {
    Dom dom;
    ASSERT_TRUE(dom.parse("<p><a/><b/><a/></p>").ok);
    vorn::XmlNamedChildIterator items(*dom.contentRoot()->findElement("p"), "a");
    int count = 0;
    while (items.next()) {
        ++count;
    }
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(items.next());
    vorn::XmlNamedChildIterator none(*dom.contentRoot()->findElement("p"), "z");
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(none.next());
}
