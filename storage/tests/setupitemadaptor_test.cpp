#include "storage/setupitemadaptor.h"

#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

namespace tavolin5 {

using namespace tavolin5;

namespace {

class Adaptor : public ::testing::Test {
protected:
    tavolin5::LegacySession session;
    SetupItemAdaptor root{session.root()};
};

}  // namespace

TEST_F(Adaptor, TypedAccessChecksTheDeclaredSize) {
    EXPECT_TRUE(root.insertValueT<uint16_t>(VID_IDNUM, 0x7FFF));
    uint16_t number = 0;
    EXPECT_TRUE(root.getValueTP(VID_IDNUM, number));
    EXPECT_EQ(number, 0x7FFF);
    EXPECT_TRUE(root.insertValueT<int32_t>(VID_TEXT_RGB, -2));
    EXPECT_TRUE(root.insertValueT<double>(VID_MIN, 2.5));
    EXPECT_DOUBLE_EQ(root.getDouble(VID_MIN, 9.0), 2.5);
    bool ok = true;
    EXPECT_DOUBLE_EQ(root.getDouble(VID_MAX, 9.0, &ok), 9.0);
    EXPECT_FALSE(ok);
    double missing = 4.0;
    EXPECT_FALSE(root.getValueTP(VID_MAX, missing));
    EXPECT_EQ(missing, 4.0);  // left unchanged

    EXPECT_EQ(root.getValueT<int8_t>(VID_IDNUM, 3), int8_t(-1));  // no size check: the first byte
    EXPECT_EQ(root.getValueT<int8_t>(VID_NAME, 3, &ok), 3);
    EXPECT_FALSE(ok);
    EXPECT_THROW(root.insertValueT<int32_t>(VID_IDNUM, 1), vorn::InternalException);
    EXPECT_THROW(root.getValueTP(VID_TEXT_RGB, missing), vorn::InternalException);
    try {
        root.insertValueT<uint8_t>(VID_MIN, 1);
        FAIL();
    } catch (const vorn::InternalException& error) {
        EXPECT_EQ(error.message(), vorn::String("ValueInterface::insertValueT: incorrect sizeof"));
    }
}

TEST_F(Adaptor, TextClassesAndTexts) {
    EXPECT_TRUE(root.isText(VID_NAME));
    EXPECT_TRUE(root.isText(2500));
    EXPECT_FALSE(root.isText(VID_LONG_VARSTR));
    EXPECT_TRUE(root.isLongText(VID_LONG_VARSTR));
    EXPECT_TRUE(root.isLongText(4999));
    EXPECT_FALSE(root.isLongText(VID_NAME));

    EXPECT_TRUE(root.setString(VID_NAME, vorn::String("Speed")));
    EXPECT_FALSE(root.setString(VID_NAME, vorn::String("Speed")));  // already stored: nothing written
    EXPECT_TRUE(root.setString(VID_NAME, vorn::String("Speed2")));
    EXPECT_EQ(root.getString(VID_NAME), vorn::String("Speed2"));
    std::string narrow;
    EXPECT_TRUE(root.getUtf8String(VID_NAME, narrow));
    EXPECT_EQ(narrow, "Speed2");
    EXPECT_TRUE(root.setText(VID_UNITS, "km/h"));
    EXPECT_TRUE(root.getRawString(VID_UNITS, narrow));
    EXPECT_EQ(narrow, "km/h");
    EXPECT_TRUE(root.deleteValue(VID_UNITS));
    EXPECT_FALSE(root.hasValue(VID_UNITS));
}

TEST_F(Adaptor, NavigatesChildrenParentsGaugesAndFontFaces) {
    TV5_appendItems(session.root(), TID_GAUGE, 3);
    SetupItemAdaptor second = root.childAt(TID_GAUGE, 1);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.parentItem().item(), session.root());
    EXPECT_TRUE(root.childAt(TID_GAUGE, 3).isEmpty());
    second.setUtf8(VID_NAME, "Revs");
    second.setUtf8(VID_FONT, "Sans");
    TV5_appendItems(second.item(), TID_GROUP, 2);
    EXPECT_EQ(root.findGaugeByName("Revs").item(), second.item());
    EXPECT_TRUE(root.findGaugeByName("Speed").isEmpty());
    EXPECT_EQ(root.findFontFace("Sans", 1).item(), TV5_getItem(second.item(), TID_GROUP, 1));
    EXPECT_TRUE(root.findFontFace("Sans", 2).isEmpty());
    EXPECT_TRUE(root.findFontFace("Mono", 0).isEmpty());

    int visited = 0;
    for (const SetupItemAdaptor& child : root.children(TID_GAUGE)) {
        EXPECT_EQ(child.item(), TV5_getItem(session.root(), TID_GAUGE, static_cast<uint32_t>(visited)));
        ++visited;
    }
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(second.toAdaptor().item(), second.item());
}

TEST_F(Adaptor, DataBlocksFromMemory) {
    const char bytes[] = "\x01\x02\x03";
    EXPECT_TRUE(root.insertData(3, bytes));
    EXPECT_EQ(root.valueSize(VID_DATA), 3u);
    std::vector<uint16_t> vids;
    EXPECT_TRUE(root.valueList(vids));
    EXPECT_EQ(vids, (std::vector<uint16_t>{VID_DATA, VID_DATA_SIZE}));
    const std::u16string missing = u"/nonexistent/file";
    EXPECT_FALSE(root.insertDataFrom(missing.c_str()));
}

}  // namespace tavolin5
