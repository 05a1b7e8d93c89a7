#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "vorn/parsers/vorn_parsers_error.h"
#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmldocwriter.h"

using vorn::XmlDoc;

namespace {

std::string write(const XmlDoc& doc, bool declaration = false, bool pretty = false, std::uint32_t indent = 0) {
    vorn::TStdStringStream out;
    vorn::XmlDocWriter writer(doc, out, declaration, pretty, '\t', indent, 32768);
    writer.writeDocument();
    return out.string();
}

std::string valueOf(const XmlDoc& doc, std::uint32_t node, XmlDoc::TextRef ref) {
    std::string out;
    doc.text(node, ref, out);
    return out;
}

// The text of the first child of the first element.
std::string firstText(const XmlDoc& doc) {
    const std::uint32_t text = doc.firstChild(doc.firstChild(0));
    return valueOf(doc, text, doc.nameRef(text));
}

std::string attributeOf(const XmlDoc& doc, std::uint32_t element, std::string_view name) {
    const std::uint32_t a = doc.findAttribute(element, name);
    return valueOf(doc, a, doc.attributeValueRef(a));
}

}  // namespace

TEST(XmlDoc, NewDocumentHoldsOnlyTheDocumentNode) {
    XmlDoc doc;
    EXPECT_EQ(doc.nodeCount(), 1u);
    EXPECT_EQ(doc.kind(0), XmlDoc::KindDocument);
    EXPECT_EQ(doc.firstChild(0), 0u);
    EXPECT_EQ(write(doc, true), R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)");
    EXPECT_EQ(write(doc, true, true), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n");
}

TEST(XmlDoc, BuildingRefusesChildrenOfLeaves) {
    XmlDoc doc;
    const std::uint32_t e = doc.appendChild(0, XmlDoc::KindElement);
    const std::uint32_t t = doc.appendChild(e, XmlDoc::KindText);
    EXPECT_THROW(doc.appendChild(t, XmlDoc::KindElement), vorn::Exception);
    EXPECT_THROW(doc.addAttributeNode(t), vorn::Exception);
    EXPECT_THROW(doc.setAttributeValue(t, 0), vorn::Exception);
}

TEST(XmlDoc, AttributesKeepTheirOrderOfAddition) {
    XmlDoc doc;
    const std::uint32_t e = doc.appendChild(0, XmlDoc::KindElement);
    doc.setNodeText(e, doc.storeText(e, std::string_view("e")));
    for (const char* name : {"a", "b", "c"}) {
        const std::uint32_t a = doc.addAttribute(e, name);
        doc.setTextEscaped(a, std::string_view(name));
    }
    const std::uint32_t text = doc.appendChild(e, XmlDoc::KindText);
    doc.setTextEscaped(text, std::string_view("x  <y>"));
    const std::uint32_t first = doc.firstAttribute(e);
    EXPECT_TRUE(doc.nameEquals(first, "c"));
    EXPECT_EQ(write(doc), R"(<e a="a" b="b" c="c">x &nbsp;&lt;y&gt;</e>)");
    XmlDoc copy;
    const std::uint32_t target = copy.appendChild(0, XmlDoc::KindElement);
    copy.setNodeText(target, copy.storeRawText("f", "f" + 1));
    copy.copyChildren(target, e, doc);
    EXPECT_EQ(write(copy), R"(<f a="a" b="b" c="c">x &nbsp;&lt;y&gt;</f>)");
    const std::uint32_t copiedText = copy.firstChild(target);
    EXPECT_EQ(valueOf(copy, copiedText, copy.nameRef(copiedText)), "x  <y>");
    EXPECT_THROW(copy.setNodeText(target, XmlDoc::makeRef(0, 70000)), vorn::Exception);
}

struct EscapeCase {
    const char* text;
    bool attribute;
    const char* stored;
};

TEST(XmlDoc, StoresEscapedTextAndReadsItBack) {
    const EscapeCase cases[] = {
        {"a<b", false, "a&lt;b"},
        {"say \"hi\"", false, "say \"hi\""},
        {"say \"hi\"", true, "say &quot;hi&quot;"},
        {"it's", true, "it&apos;s"},
        {"a  b", false, "a &nbsp;b"},
        {"a   b", false, "a &nbsp; b"},
        {"a\nb", false, "a&#xA;b"},
        {"x ", false, "x "},
        {"  lead", false, "&nbsp;&nbsp;lead"},
        {"& trail ", false, "&amp; trail&nbsp;"},
        {"\xC3\xA9t\xC3\xA9", false, "\xC3\xA9t\xC3\xA9"},
        {"", false, ""},
    };
    for (const EscapeCase& c : cases) {
        XmlDoc doc;
        const std::uint32_t e = doc.appendChild(0, XmlDoc::KindElement);
        const std::uint32_t node = c.attribute ? doc.addAttribute(e, "v") : doc.appendChild(e, XmlDoc::KindText);
        const XmlDoc::TextRef ref = doc.storeText(node, std::string_view(c.text));
        std::string stored;
        doc.appendRawText(ref, stored);
        EXPECT_EQ(stored, c.stored) << c.text;
        EXPECT_EQ(valueOf(doc, node, ref), c.text) << c.text;
        // Written out and read back, the value is the same.
        if (c.attribute) {
            doc.setAttributeValue(node, ref);
        } else {
            doc.setNodeText(node, ref);
        }
        doc.setNodeText(e, doc.storeRawText("e", "e" + 1));
        XmlDoc back;
        ASSERT_TRUE(back.parse(write(doc)).ok) << write(doc);
        const std::uint32_t element = back.firstChild(0);
        if (c.attribute) {
            EXPECT_EQ(attributeOf(back, element, "v"), c.text) << write(doc);
        } else if (*c.text != '\0') {
            EXPECT_EQ(firstText(back), c.text) << write(doc);
        }
    }
}

TEST(XmlDoc, ValuesAcrossBlockBoundariesReadWhole) {
    // A value that starts in the first block of the store and ends in the second.
    const std::string value = "x&amp;" + std::string(XmlDoc::textBlockSize, 'v') + "  y";
    const std::string plain(XmlDoc::textBlockSize, 'p');
    const std::string bytes = "<a v=\"" + value + "\"><b>" + plain + "</b></a>";
    // Parsed from memory and loaded from a stream straight into the store's blocks.
    for (const bool fromStream : {false, true}) {
        SCOPED_TRACE(fromStream);
        XmlDoc doc;
        vorn::TConstMemRefStream stream(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        ASSERT_TRUE(fromStream ? doc.loadStream(stream).ok : doc.parse(bytes).ok);
        EXPECT_EQ(doc.textSize(), bytes.size());
        const std::uint32_t a = doc.firstChild(0);
        EXPECT_EQ(attributeOf(doc, a, "v"), "x&" + std::string(XmlDoc::textBlockSize, 'v') + " y");
        const std::uint32_t text = doc.firstChild(doc.firstChild(a));
        EXPECT_TRUE(doc.textView(text, doc.nameRef(text)).empty());
        EXPECT_EQ(valueOf(doc, text, doc.nameRef(text)), plain);
        EXPECT_TRUE(doc.nameEquals(doc.firstChild(a), "b"));
    }
}

TEST(XmlDoc, CDataSplitsAroundItsTerminator) {
    XmlDoc doc;
    const std::uint32_t e = doc.appendChild(0, XmlDoc::KindElement);
    doc.setNodeText(e, doc.storeRawText("e", "e" + 1));
    const std::uint32_t c = doc.appendChild(e, XmlDoc::KindCData);
    doc.setTextEscaped(c, std::string_view("a]]>b"));
    EXPECT_EQ(write(doc), "<e><![CDATA[a]]]]><![CDATA[>b]]></e>");
    EXPECT_EQ(valueOf(doc, c, doc.nameRef(c)), "a]]>b");
}

TEST(XmlDoc, StoringASurrogateFails) {
    XmlDoc doc;
    const std::uint32_t t = doc.appendChild(doc.appendChild(0, XmlDoc::KindElement), XmlDoc::KindText);
    EXPECT_THROW(doc.storeText(t, vorn::String(u"\U0001F600")), vorn::parsers::EncodingException);
    EXPECT_THROW(doc.storeText(t, std::string_view("\xC3")), vorn::Exception);
}

struct ParseCase {
    const char* text;
    bool ok;
    const char* message;
    std::uint32_t line;
    std::uint32_t column;
};

TEST(XmlDocReader, ReportsErrorsWithLineAndColumn) {
    const ParseCase cases[] = {
        {"<a>x</b>", false, "End tag does not match start tag (b)", 1, 7},
        {"<a/></a>", false, "Too many end tags (a)", 1, 7},
        {"<a>", false, "Parse Failure", 1, 3},
        {"<a>\n<b>\n<", false, "Parse Failure", 3, 1},
        {"<a>\n\n></a>", true, "", 0, 0},
        {"<a>\n\n</a>", true, "", 0, 0},
        {"\n\n!<a/>", false, "Parse Failure", 3, 0},
        {"<1a/>", false, "Parse Failure", 1, 1},
        {"<a\xC3\xA9/>", false, "Parse Failure", 1, 2},
        {"<a 1b=\"x\"/>", true, "", 0, 0},
        {"<!-- a -- b -->", false, "Parse Failure", 1, 9},
        {"text<a/>", false, "Parse Failure", 1, 0},
        {"<a/", false, "Parse Failure", 1, 3},
        {"<a/><!-- cut", false, "Parse Failure", 1, 12},
        {"<a x='1'/>", true, "", 0, 0},
        {"<a x=\"1\"", false, "Parse Failure", 1, 8},
        {"<a></a >", true, "", 0, 0},
        {"<a><![CDAT[x]]></a>", false, "Parse Failure", 1, 10},
    };
    for (const ParseCase& c : cases) {
        XmlDoc doc;
        const vorn::XmlDocResult result = doc.parse(c.text);
        EXPECT_EQ(result.ok, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(result.message, vorn::String(c.message)) << c.text;
            EXPECT_EQ(result.line, c.line) << c.text;
            EXPECT_EQ(result.column, c.column) << c.text;
        }
    }
}

TEST(XmlDocReader, BuildsNodesOfEveryKind) {
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
                          "<!DOCTYPE a><a>x<!--c-->y<![CDATA[z]]><b/> </a>")
                    .ok);
    const std::uint32_t a = doc.firstChild(0);
    ASSERT_EQ(doc.kind(a), XmlDoc::KindElement);
    EXPECT_EQ(doc.nextSibling(a), 0u);
    std::vector<int> kinds;
    for (std::uint32_t n = doc.firstChild(a); n != 0; n = doc.nextSibling(n)) {
        kinds.push_back(doc.kind(n));
    }
    EXPECT_EQ(kinds, (std::vector<int>{4, 6, 4, 5, 3}));
    EXPECT_EQ(write(doc), "<a>x<!--c-->y<![CDATA[z]]><b/></a>");
}

TEST(XmlDocReader, KeepsSpaceOnlyTextInPre) {
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<a> </a>").ok);
    EXPECT_EQ(doc.firstChild(doc.firstChild(0)), 0u);
    ASSERT_TRUE(doc.parse("<pre> </pre>").ok);
    EXPECT_EQ(firstText(doc), "");
    doc.setPreserveWhitespace(true);
    EXPECT_EQ(firstText(doc), " ");
}

TEST(XmlDocReader, SplitCDataComesBackAsTwoSections) {
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<e><![CDATA[a]]]]><![CDATA[>b]]></e>").ok);
    const std::uint32_t first = doc.firstChild(doc.firstChild(0));
    EXPECT_EQ(valueOf(doc, first, doc.nameRef(first)), "a]]");
    const std::uint32_t second = doc.nextSibling(first);
    EXPECT_EQ(valueOf(doc, second, doc.nameRef(second)), ">b");
}

TEST(XmlDocReader, UnescapesAndNormalisesFlaggedValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"a&amp;b", "a&b"},
        {"  a   b  ", "a b"},
        {"a&#xA;b", "a\nb"},
        {"a&#10;b", "a\nb"},
        {"x&NBSP;y", "x y"},
        {"x ", "x "},
        {"&bogus;", "&bogus;"},
        {"a & b", "a & b"},
        {"&verylongentityname;", "&verylongentityname;"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&#99999999999;", "&#99999999999;"},
    };
    for (const auto& [stored, expected] : cases) {
        XmlDoc doc;
        ASSERT_TRUE(doc.parse(std::string("<a v=\"") + stored + "\"/>").ok) << stored;
        EXPECT_EQ(attributeOf(doc, doc.firstChild(0), "v"), expected) << stored;
    }
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<a v=\"&;\"/>").ok);
    EXPECT_THROW(attributeOf(doc, doc.firstChild(0), "v"), vorn::Exception);
    ASSERT_TRUE(doc.parse("<a v=\"&amp;\xC3\"/>").ok);
    EXPECT_THROW(attributeOf(doc, doc.firstChild(0), "v"), vorn::Exception);
}

TEST(XmlDocReader, ValuelessAndUnquotedAttributes) {
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<a b c=d />").ok);
    const std::uint32_t a = doc.firstChild(0);
    EXPECT_NE(doc.nodeFlags(doc.findAttribute(a, "b")) & XmlDoc::FlagNoValue, 0);
    EXPECT_EQ(attributeOf(doc, a, "c"), "d");
}

TEST(XmlDocReader, TopLevelTextAndElements) {
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<a/>mid<b/>tail").ok);
    const std::uint32_t a = doc.firstChild(0);
    const std::uint32_t mid = doc.nextSibling(a);
    EXPECT_EQ(doc.kind(mid), XmlDoc::KindText);
    EXPECT_EQ(doc.kind(doc.nextSibling(mid)), XmlDoc::KindElement);
    EXPECT_EQ(doc.nextSibling(doc.nextSibling(mid)), 0u);
}

TEST(XmlDocWriter, PrettyPrintsNestedElements) {
    XmlDoc doc;
    ASSERT_TRUE(doc.parse("<p><c1>abc</c1><c2/></p>").ok);
    EXPECT_EQ(write(doc, false, true, 1), "<p>\n\t<c1>abc</c1>\n\t<c2/>\n</p>\n");
    EXPECT_EQ(write(doc, false, true, 0), "<p>\n<c1>abc</c1>\n<c2/>\n</p>\n");
}

TEST(XmlDoc, LoadFileChecksTheByteOrderMark) {
    const std::string path = ::testing::TempDir() + "xmldoc_bom.xml";
    auto writeFile = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
    XmlDoc doc;
    writeFile("\xEF\xBB\xBF<a/>");
    EXPECT_TRUE(doc.loadFile(vorn::String::fromUtf8(path)).ok);
    EXPECT_FALSE(doc.parse("\xEF\xBB\xBF<a/>").ok);
    writeFile("\xFF\xFE<\0a\0/\0>\0");
    const vorn::XmlDocResult result = doc.loadFile(vorn::String::fromUtf8(path));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Unsupported character encoding in file \"" + vorn::String::fromUtf8(path) + "\"");
    EXPECT_FALSE(doc.loadFile("/nonexistent/file.xml").ok);
}

TEST(XmlDocReader, RefusesNestingBeyondItsLimit) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "<a>";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</a>";
        }
        return text;
    };
    XmlDoc doc;
    EXPECT_TRUE(doc.parse(nested(1024)).ok);
    EXPECT_FALSE(doc.parse(nested(1025)).ok);
    vorn::Dom dom;
    EXPECT_TRUE(dom.parse(vorn::String(nested(1024).c_str())).ok);
    EXPECT_FALSE(dom.parse(vorn::String(nested(1025).c_str())).ok);
}
