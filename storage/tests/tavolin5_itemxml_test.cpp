#include "storage/tavolin5_itemxml.h"

#include "storage/itempath.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"
#include "vorn/xml/vorn_dom.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavolin5 {

using namespace tavolin5;

namespace {

template <class T>
void setNumber(TV5_ITEM item, TV5_VID vid, T value) {
    TV5_setValue(item, vid, &value, sizeof value);
}

template <class T>
T number(TV5_ITEM item, TV5_VID vid) {
    T value{};
    EXPECT_EQ(TV5_getValue(item, vid, &value, sizeof value), sizeof value) << vid;
    return value;
}

vorn::String xmlOf(TV5_ITEM item) {
    vorn::String text;
    writeItemXml(item, text);
    return text;
}

bool contains(const vorn::String& text, const char* piece) {
    return vorn::toUtf8(text).find(piece) != std::string::npos;
}

// Same values on both items and the same trees below them.
void expectSameItems(TV5_ITEM first, TV5_ITEM second) {
    EXPECT_TRUE(TV5_areValuesEqual(first, second));
    EXPECT_TRUE(itemTreesEqual(first, second));
    EXPECT_TRUE(itemTreesEqual(second, first));
}

}  // namespace

TEST(ItemXml, StoresRoundTripThroughTheirXmlForm) {
    LegacySession source;
    TV5_ITEM root = source.root();
    TV5_setUtf16(root, VID_NAME, reinterpret_cast<const uint16_t*>(u" a  <b> & \"c\"\n\td\u00e9\u20ac "));
    setNumber<uint16_t>(root, VID_IDNUM, 65535);
    setNumber<uint32_t>(root, 10000, 4000000000u);
    setNumber<uint8_t>(root, 6000, 200);
    setNumber<double>(root, 12000, -2.5);
    setNumber<uint64_t>(root, 13500, (uint64_t{1} << 60) + 1);  // exact: no double on the way
    setNumber<uint16_t>(root, 1999, 7);                         // an id without a name
    const char block[] = "\x00\x01\xFF]]>binary";
    const StreamDescriptor blockSource = StreamDescriptor::memory(block, sizeof block);
    ASSERT_EQ(TV5_insertData(root, &blockSource, 0), TV5_OK);
    TV5_setValue(root, VID_SHA_DIGEST, "\x10\x20\x30", 3);

    ASSERT_EQ(TV5_appendItems(root, TID_FONT_TABLE, 2), TV5_OK);
    TV5_ITEM font = TV5_getItem(root, TID_FONT_TABLE, 1);
    setNumber<uint16_t>(font, VID_FONT_SIZE, 12);
    TV5_setUtf16(font, VID_FONT, reinterpret_cast<const uint16_t*>(u"Sans"));
    ASSERT_EQ(TV5_appendItems(font, 999, 1), TV5_OK);  // a type without a name

    const vorn::String text = xmlOf(root);
    EXPECT_TRUE(contains(text, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>")) << vorn::toUtf8(text);
    EXPECT_TRUE(contains(text, "<tavolin ")) << vorn::toUtf8(text);
    EXPECT_TRUE(contains(text, "<FONT_TABLE FONT=\"Sans\" FONT_SIZE=\"12\">")) << vorn::toUtf8(text);
    EXPECT_TRUE(contains(text, "_1999=\"7\"")) << vorn::toUtf8(text);
    EXPECT_TRUE(contains(text, "<_999")) << vorn::toUtf8(text);
    EXPECT_TRUE(contains(text, "<![CDATA[AAH/XV0+YmluYXJ5AA==]]>")) << vorn::toUtf8(text);
    EXPECT_TRUE(contains(text, "<v:SHA_DIGEST>")) << vorn::toUtf8(text);

    LegacySession copy;
    readItemXml(copy.root(), text);
    expectSameItems(root, copy.root());
    EXPECT_EQ(number<uint64_t>(copy.root(), 13500), (uint64_t{1} << 60) + 1);
}

TEST(ItemXml, AnEmptyDataBlockIsWrittenInAFormThatReadsBack) {
    LegacySession source;
    TV5_setValue(source.root(), VID_DATA, nullptr, 0);
    const vorn::String text = xmlOf(source.root());
    EXPECT_TRUE(contains(text, "<![CDATA[]]>")) << vorn::toUtf8(text);
    LegacySession copy;
    EXPECT_NO_THROW(readItemXml(copy.root(), text));
}

TEST(ItemXml, DoublesKeepSixSignificantDigits) {
    LegacySession source;
    setNumber<double>(source.root(), 12000, 3.14159265);
    setNumber<double>(source.root(), 13499, 123456789.0);
    LegacySession copy;
    readItemXml(copy.root(), xmlOf(source.root()));
    EXPECT_EQ(number<double>(copy.root(), 12000), 3.14159);
    EXPECT_EQ(number<double>(copy.root(), 13499), 123457000.0);
}

TEST(ItemXml, AnItemElementIsAppendedAsANewChild) {
    LegacySession source;
    ASSERT_TRUE(source.appendChild(TID_FONT_TABLE));
    setNumber<uint16_t>(source.item(), VID_FONT_SIZE, 9);
    const vorn::String text = xmlOf(source.item());
    EXPECT_TRUE(contains(text, "<FONT_TABLE FONT_SIZE=\"9\"")) << vorn::toUtf8(text);

    LegacySession target;
    setNumber<uint16_t>(target.root(), VID_IDNUM, 4);
    readItemXml(target.root(), text);
    readItemXml(target.root(), text);
    ASSERT_EQ(TV5_getItemCount(target.root(), TID_FONT_TABLE), 2u);
    EXPECT_EQ(number<uint16_t>(TV5_getItem(target.root(), TID_FONT_TABLE, 1), VID_FONT_SIZE), 9);
    EXPECT_EQ(TV5_getValueList(target.root(), nullptr, 0), 1u);  // the parent's values are its own
}

TEST(ItemXml, BadTextIsRefusedAndTheItemLeftAsItWas) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<tavolin IDNUM=\"5\"><v:data>AAAA</v:data></tavolin>", "Invalid data node (not CDATA)"},
        {"<tavolin IDNUM=\"5\"><v:data/></tavolin>", "Invalid data node"},
        {"<tavolin IDNUM=\"5\" NO_SUCH_VALUE=\"1\"/>", "Unrecognised value ID: NO_SUCH_VALUE"},
        {"<tavolin IDNUM=\"5\"/><NO_SUCH_TYPE/>", "Unrecognised type ID: NO_SUCH_TYPE"},
        {"<GAUGE IDNUM=\"x\"/>", "Type conversion error"},
        {"<tavolin IDNUM=\"5\" FONT_SIZE=\"65536\"/>", "Type conversion error"},
        {"<tavolin IDNUM=\"5\"><v:IDNUM>-</v:IDNUM></tavolin>", "Type conversion error"},
        {"<tavolin><v:data><![CDATA[A*==]]></v:data></tavolin>", "bad Base64 sequence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        LegacySession target;
        setNumber<uint16_t>(target.root(), VID_IDNUM, 1);
        TV5_appendItems(target.root(), TID_GAUGE, 1);
        try {
            readItemXml(target.root(), vorn::String(c.xml));
            ADD_FAILURE() << "read without error";
        } catch (const vorn::Exception& error) {
            EXPECT_EQ(vorn::toUtf8(error.message()), c.message);
        }
        EXPECT_EQ(number<uint16_t>(target.root(), VID_IDNUM), 1);
        EXPECT_EQ(TV5_getValueList(target.root(), nullptr, 0), 1u);
        EXPECT_EQ(TV5_getItemCount(target.root(), TID_GAUGE), 1u);
        EXPECT_EQ(TV5_getTypeList(target.root(), nullptr, 0), 1u);
    }
}

TEST(ItemXml, MalformedXmlAndOverlongTextsAreErrors) {
    LegacySession target;
    EXPECT_THROW(readItemXml(target.root(), vorn::String("<tavolin IDNUM=\"5\"")), vorn::DomXmlException);
    const std::string longName = "<tavolin NAME=\"" + std::string(300, 'n') + "\"/>";
    EXPECT_THROW(readItemXml(target.root(), vorn::String(longName.c_str())), vorn::Exception);
    EXPECT_EQ(TV5_getValueList(target.root(), nullptr, 0), 0u);
}

TEST(ItemXml, ValueElementsAndNumberedNamesAreRead) {
    LegacySession target;
    readItemXml(target.root(), vorn::String("<tavolin><v:FONT_SIZE> 14 </v:FONT_SIZE><v:NAME>N</v:NAME>"
                                            "<_65645 _67072=\"3\"/></tavolin>"));
    EXPECT_EQ(number<uint16_t>(target.root(), VID_FONT_SIZE), 14);
    EXPECT_EQ(vorn::toUtf8(target.getString(VID_NAME)), "N");
    ASSERT_EQ(TV5_getItemCount(target.root(), 109), 1u);  // 65645 modulo 65536
    EXPECT_EQ(number<uint16_t>(TV5_getItem(target.root(), 109, 0), 1536), 3);
}

}  // namespace tavolin5
