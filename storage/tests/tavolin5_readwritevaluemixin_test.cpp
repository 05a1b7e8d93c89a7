#include "storage/tavolin5_readwritevaluemixin.h"

#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace tavolin5 {

namespace {

class Values : public ::testing::Test {
protected:
    TV5_ITEM root() const { return session.root(); }
    tavolin5::LegacySession session;
};

}  // namespace

TEST_F(Values, TextReadsTellEmptyFromAbsent) {
    TV5_setUtf8(root(), 1004, "");
    std::u16string wide = u"stale";
    EXPECT_TRUE(session.getUtf16(1004, wide));
    EXPECT_TRUE(wide.empty());
    EXPECT_FALSE(session.getUtf16(1002, wide));
    std::string narrow = "stale";
    EXPECT_FALSE(session.getUtf8(1002, narrow));
    EXPECT_TRUE(narrow.empty());
}

TEST_F(Values, TextReadsGrowBeyondTheStringsCapacity) {
    const std::string longName(200, 'n');
    TV5_setUtf8(root(), 1002, longName.c_str());
    std::u16string wide;
    ASSERT_TRUE(session.getUtf16(1002, wide));
    EXPECT_EQ(wide, std::u16string(200, u'n'));
    EXPECT_EQ(session.getUtf8(1002), longName);
    TV5_setUtf8(root(), 1002, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(session.getString(1002), vorn::String::fromUtf8("\xC3\xA9t\xC3\xA9"));
    vorn::String kept("kept");
    EXPECT_FALSE(session.getString(1004, kept));
    EXPECT_EQ(kept, vorn::String("kept"));
}

TEST_F(Values, VersionIsNeverReadAsText) {
    std::u16string wide;
    std::string narrow;
    EXPECT_THROW(session.getUtf16(tavolin5::vidVersion, wide), std::domain_error);
    EXPECT_THROW(session.getUtf8(tavolin5::vidVersion, narrow), std::domain_error);
}

TEST_F(Values, RawStringsEndAtTheirFirstNul) {
    TV5_setValue(root(), 2001, "ab\0cd", 5);
    std::string text;
    EXPECT_TRUE(session.getRawString(2001, text));
    EXPECT_EQ(text, "ab");
    TV5_setValue(root(), 2002, nullptr, 0);
    EXPECT_TRUE(session.getRawString(2002, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(session.getRawString(2003, text));
    EXPECT_EQ(session.getValueBytes(2001), (std::vector<uint8_t>{'a', 'b', 0, 'c', 'd'}));
}

TEST_F(Values, ListsAndChildren) {
    const uint16_t one = 1;
    TV5_setValue(root(), 1500, &one, 2);
    TV5_setValue(root(), 1029, &one, 2);
    EXPECT_EQ(session.getValueList(), (std::vector<uint16_t>{1029, 1500}));
    TV5_ITEM gauge = session.appendItem(109);
    session.appendItem(105);
    EXPECT_EQ(session.getTypeList(), (std::vector<uint16_t>{109, 105}));
    EXPECT_EQ(session.firstItem(109), gauge);
    EXPECT_EQ(session.getItem(109, 1), nullptr);
    EXPECT_EQ(TV5_getParent(gauge), root());
    EXPECT_EQ(session.getTid(), 0);
    EXPECT_EQ(session.getParent(), nullptr);

    TV5_deleteItem(gauge);
    struct Deleted : tavolin5::ReadWriteValueMixin<Deleted> {
        TV5_ITEM item() const { return handle; }
        TV5_ITEM handle;
    } deleted;
    deleted.handle = gauge;
    EXPECT_EQ(deleted.appendItem(110), nullptr);  // the library refuses: null
}

TEST_F(Values, ChangesAreWrittenOnlyWhenTheyDiffer) {
    EXPECT_TRUE(session.changeValueT<uint16_t>(1029, 7));
    EXPECT_FALSE(session.changeValueT<uint16_t>(1029, 7));
    EXPECT_TRUE(session.changeValueT<uint16_t>(1029, 8));
    EXPECT_TRUE(session.changeValueT<double>(1005, std::nan("")));
    EXPECT_TRUE(session.changeValueT<double>(1005, std::nan("")));  // a NaN never equals
    EXPECT_TRUE(session.changeValueT<uint8_t>(6013, 1));
    EXPECT_FALSE(session.changeValueT<uint8_t>(6013, 1));
    EXPECT_THROW(session.changeValueT<uint8_t>(1029, 1), vorn::InternalException);

    bool ok = false;
    EXPECT_EQ(session.getValueOr<uint16_t>(1029, 99, &ok), 8);
    EXPECT_TRUE(ok);
    EXPECT_EQ(session.getValueOr<uint32_t>(1029, 99, &ok), 99u);  // stored with another size
    EXPECT_FALSE(ok);
    EXPECT_EQ(session.getValueOr<uint32_t>(10001, 5), 5u);
}

}  // namespace tavolin5
