#include "storage/itemidremapper.h"

#include "storage/itempath.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

namespace tavolin5 {

using namespace tavolin5;

namespace {

std::string idOf(TV5_ITEM item) {
    std::string text(TV5_getUtf8(item, VID_UUID_STR, nullptr, 0), '\0');
    TV5_getUtf8(item, VID_UUID_STR, text.data(), static_cast<uint32_t>(text.size()));
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

}  // namespace

TEST(ItemIdRemapper, RenewsIdentitiesAndReferencesInsideTheCopy) {
    LegacySession copy;
    TV5_ITEM root = copy.root();
    TV5_appendItems(root, 104, 2);
    TV5_ITEM first = TV5_getItem(root, 104, 0);
    TV5_ITEM twin = TV5_getItem(root, 104, 1);
    TV5_setUtf8(first, VID_UUID_STR, "OLD-A");
    TV5_setUtf8(twin, VID_UUID_STR, "OLD-A");
    TV5_appendItems(first, TID_REFERENCE, 2);
    TV5_ITEM inside = TV5_getItem(first, TID_REFERENCE, 0);
    TV5_ITEM outside = TV5_getItem(first, TID_REFERENCE, 1);
    TV5_setUtf8(inside, VID_UUID_STR, "OLD-A");
    TV5_setUtf8(outside, VID_UUID_STR, "ELSEWHERE");

    ItemIdRemapper remapper;
    remapper.renewIds(root);
    EXPECT_EQ(idOf(inside), "OLD-A");  // records are left to the second pass
    remapper.renewReferences(root);

    const std::string renewed = idOf(first);
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, "OLD-A");
    EXPECT_EQ(idOf(twin), renewed);
    EXPECT_EQ(idOf(inside), renewed);
    EXPECT_EQ(idOf(outside), "ELSEWHERE");
}

TEST(ItemIdRemapper, IdentitiesReadBackAsGuids) {
    LegacySession session;
    const std::string id = newItemId();
    TV5_setUtf8(session.root(), VID_UUID_STR, id.c_str());
    vorn::Uuid guid;
    ASSERT_TRUE(readItemGuid(session.root(), guid));
    EXPECT_EQ(guid, vorn::Uuid::fromPackedString(id));
    EXPECT_EQ(guid.bytes()[7] >> 4, 4);  // a version-4 UUID

    TV5_setUtf8(session.root(), VID_UUID_STR, "00112233-4455-6677-8899-aabbccddeeff");
    ASSERT_TRUE(readItemGuid(session.root(), guid));
    const vorn::Uuid::Bytes standard{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(guid.bytes(), standard);

    for (const char* damaged : {"00112233-4455-6677-8899-aabbccddeeZZ", "00112233445566778899AABBCCDDEEZZ", "0011"}) {
        SCOPED_TRACE(damaged);
        TV5_setUtf8(session.root(), VID_UUID_STR, damaged);
        EXPECT_FALSE(readItemGuid(session.root(), guid));
    }
    TV5_deleteValue(session.root(), VID_UUID_STR);
    EXPECT_FALSE(readItemGuid(session.root(), guid));
}

TEST(ItemPath, DescribesAndFindsItemsAgain) {
    LegacySession session;
    ASSERT_TRUE(session.appendChild(105));
    ASSERT_TRUE(session.appendChild(109));
    ASSERT_TRUE(session.appendChild(109));
    TV5_ITEM deep = session.item();
    ItemPath path;
    itemPath(deep, path);
    EXPECT_EQ(path, (ItemPath{{105, 0}, {109, 0}, {109, 0}}));
    EXPECT_EQ(resolveItemPath(session.handle(), path), deep);
    EXPECT_EQ(resolveItemPath(session.handle(), ItemPath{}), TV5_getRoot(session.handle()));
    EXPECT_EQ(resolveItemPath(session.handle(), ItemPath{{105, 1}}), nullptr);
    EXPECT_NE(itemPathHash(path), itemPathHash(ItemPath{{105, 0}, {109, 1}, {109, 0}}));
    EXPECT_EQ(itemPathHash(ItemPath{}), 0u);

    TV5_ITEM current = session.item();
    EXPECT_FALSE(session.moveToLastChild(300));
    EXPECT_EQ(session.item(), current);
}

TEST(ItemTreesEqual, ComparesChildrenDeeplyOverTheFirstsTypes) {
    LegacySession first;
    LegacySession second;
    for (LegacySession* session : {&first, &second}) {
        TV5_appendItems(session->root(), 105, 2);
        TV5_setUtf8(TV5_getItem(session->root(), 105, 1), VID_NAME, "b");
        TV5_appendItems(TV5_getItem(session->root(), 105, 1), 109, 1);
    }
    EXPECT_TRUE(itemTreesEqual(first.root(), first.root()));
    EXPECT_TRUE(itemTreesEqual(first.root(), second.root()));
    TV5_appendItems(second.root(), 106, 1);  // a type only the second has
    EXPECT_TRUE(itemTreesEqual(first.root(), second.root()));
    EXPECT_FALSE(itemTreesEqual(second.root(), first.root()));
    TV5_setUtf8(TV5_getItem(TV5_getItem(second.root(), 105, 1), 109, 0), VID_NAME, "x");
    EXPECT_FALSE(itemTreesEqual(first.root(), second.root()));
}

}  // namespace tavolin5
