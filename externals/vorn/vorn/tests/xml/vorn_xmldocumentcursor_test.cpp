#include <gtest/gtest.h>

#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmldocumentcursor.h"

namespace {

std::string nameOf(const vorn::XmlDoc& doc, std::uint32_t node) {
    std::string name;
    doc.appendRawText(doc.nameRef(node), name);
    return name;
}

std::string attributeN(const vorn::XmlDoc& doc, std::uint32_t node) {
    std::string value;
    const std::uint32_t a = doc.findAttribute(node, "n");
    doc.text(a, doc.attributeValueRef(a), value);
    return value;
}

}  // namespace

TEST(XmlDocumentCursor, FindsSameNamedChildrenInTurn) {
    vorn::XmlDoc doc;
    ASSERT_TRUE(doc.parse("<p><a n=\"1\"/><b/><a n=\"3\"/><c/><a n=\"5\"/></p><p><a n=\"7\"/></p>").ok);
    vorn::XmlDocumentCursor cursor(&doc);
    ASSERT_TRUE(cursor.findChild("p"));
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cursor.findChild("a"));
        seen.push_back(attributeN(doc, cursor.current()));
        cursor.leave();
        if (i == 0) {
            ASSERT_TRUE(cursor.findChild("b"));
            cursor.leave();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_FALSE(cursor.findChild("a"));
    ASSERT_TRUE(cursor.leave());
    // The next p starts with an empty cache of its own.
    ASSERT_TRUE(cursor.findChild("p"));
    ASSERT_TRUE(cursor.findChild("a"));
    EXPECT_EQ(attributeN(doc, cursor.current()), "7");
}

TEST(XmlDocumentCursor, StepsBetweenSiblings) {
    vorn::XmlDoc doc;
    ASSERT_TRUE(doc.parse("<p>t<x/><y/></p>").ok);
    vorn::XmlDocumentCursor cursor(&doc);
    EXPECT_FALSE(cursor.leave());
    ASSERT_TRUE(cursor.findChild("p"));
    ASSERT_TRUE(cursor.enterFirstChild());
    EXPECT_EQ(doc.kind(cursor.current()), vorn::XmlDoc::KindText);
    cursor.leave();
    ASSERT_TRUE(cursor.enterNextChild());
    EXPECT_EQ(nameOf(doc, cursor.current()), "x");
    ASSERT_TRUE(cursor.nextSibling());
    EXPECT_EQ(nameOf(doc, cursor.current()), "y");
    EXPECT_FALSE(cursor.nextSibling());
    EXPECT_EQ(nameOf(doc, cursor.current()), "y");
    cursor.leave();
    EXPECT_FALSE(cursor.enterNextChild());
}

TEST(XmlDocumentCursor, AppendsInOrder) {
    vorn::XmlDoc doc;
    vorn::XmlDocumentCursor cursor(&doc);
    const std::uint32_t root = cursor.appendChild(doc, vorn::XmlDoc::KindElement);
    doc.setNodeText(root, doc.storeRawText("r", "r" + 1));
    for (const char* name : {"a", "b", "c"}) {
        const std::uint32_t child = cursor.appendChild(doc, vorn::XmlDoc::KindElement);
        doc.setNodeText(child, doc.storeRawText(name, name + 1));
        cursor.leave();
    }
    std::string names;
    for (std::uint32_t n = doc.firstChild(root); n != 0; n = doc.nextSibling(n)) {
        names += nameOf(doc, n);
    }
    EXPECT_EQ(names, "abc");
}
