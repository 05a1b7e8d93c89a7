// The library's functions by family: sessions, items, groups, values, text,
// references, searches, bookmarks and the undo hook.
#include "tv5_test_support.h"

#include <zlib.h>
#include <cstring>
#include <functional>

using namespace tv5test;

namespace {

std::u16string u16(const char16_t* text) {
    return text;
}

const uint16_t* wide(const std::u16string& text) {
    return reinterpret_cast<const uint16_t*>(text.c_str());
}

// A store with children of TID 100 named by the given texts.
class NamedChildren : public ::testing::Test {
protected:
    TV5_ITEM child(uint32_t index) { return TV5_getItem(session.root(), 100, index); }
    void name(std::initializer_list<const char*> names) {
        TV5_appendItems(session.root(), 100, static_cast<uint32_t>(names.size()));
        uint32_t i = 0;
        for (const char* text : names)
            TV5_setUtf8(child(i++), 1002, text);
    }
    OwnedSession session;
};

}  // namespace

TEST(Sessions, CountReferencesAndEndWithTheLast) {
    TV5_SESSION session = TV5_newSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(TV5_addRefCount(session), 1);
    EXPECT_EQ(TV5_addRefCount(session), 2);
    EXPECT_EQ(TV5_remRefCount(session), 1);
    TV5_ITEM root = TV5_getRoot(session);
    EXPECT_EQ(TV5_getItemSession(root), session);
    EXPECT_EQ(TV5_getTid(root, nullptr), 0);
    EXPECT_EQ(TV5_getParent(root), nullptr);
    EXPECT_FALSE(TV5_isItemDetached(root));
    EXPECT_EQ(TV5_remRefCount(session), 0);
}

TEST(ValueIds, DeclareTypeSizeAndVariableKind) {
    struct Case {
        TV5_VID vid;
        int32_t type;
        uint32_t size;
        bool variable;
        bool longVariable;
    };
    const Case cases[] = {
        {1002, TV5_TYPE_TEXT, 0, true, false},  // VID_NAME
        {2005, TV5_TYPE_TEXT, 0, true, false},  // VID_UUID_STR
        {1135, TV5_TYPE_LONG_TEXT, 0, false, true},
        {4500, TV5_TYPE_LONG_TEXT, 0, false, true},
        {4000, TV5_TYPE_UINT32, 4, false, false},
        {1063, TV5_TYPE_BINARY, 0, false, false},  // VID_DATA
        {1066, TV5_TYPE_UINT32, 4, false, false},  // VID_DATA_SIZE
        {1052, TV5_TYPE_UINT16, 2, false, false},  // VID_RID
        {1024, TV5_TYPE_UINT16, 2, false, false},  // VID_REF
        {1003, TV5_TYPE_BINARY, 5, false, false},  // VID_VERSION
        {1005, TV5_TYPE_DOUBLE_OR_UINT64, 8, false, false},
        {1008, TV5_TYPE_UINT8, 1, false, false},
        {6098, TV5_TYPE_UINT8, 1, false, false},
        {10001, TV5_TYPE_UINT32, 4, false, false},
        {12002, TV5_TYPE_DOUBLE_OR_UINT64, 8, false, false},
        {8008, TV5_TYPE_UINT16, 2, false, false},
        {1029, TV5_TYPE_UINT16, 2, false, false},  // VID_IDNUM: every other id
        {1000, TV5_TYPE_NONE, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vid);
        EXPECT_EQ(TV5_vidType(c.vid), c.type);
        EXPECT_EQ(TV5_vidSize(c.vid, nullptr), c.size);
        EXPECT_EQ(TV5_isVariableSize(c.vid) != 0, c.variable);
        EXPECT_EQ(TV5_isLongVariableSize(c.vid) != 0, c.longVariable);
    }
}

TEST(Values, SetGetAndDeleteKeepAscendingOrder) {
    OwnedSession session;
    TV5_ITEM root = session.root();
    const uint32_t colour = 0xABCDEF;
    const uint16_t id = 7;
    EXPECT_EQ(TV5_setValue(root, 10001, &colour, 4), TV5_OK);
    EXPECT_EQ(TV5_setValue(root, 1029, &id, 2), TV5_OK);
    EXPECT_EQ(TV5_setUtf8(root, 1002, "n"), TV5_OK);
    uint16_t vids[8] = {};
    ASSERT_EQ(TV5_getValueList(root, vids, 8), 3u);
    EXPECT_EQ(std::vector<uint16_t>(vids, vids + 3), (std::vector<uint16_t>{1002, 1029, 10001}));
    EXPECT_EQ(TV5_getValueListItem(root, 2), 10001);
    EXPECT_EQ(TV5_getValueListItem(root, 3), 0);

    uint32_t read = 0;
    EXPECT_EQ(TV5_getValue(root, 10001, &read, 4), 4u);
    EXPECT_EQ(read, colour);
    uint8_t part = 0;
    EXPECT_EQ(TV5_getValue(root, 10001, &part, 1), 1u);
    EXPECT_EQ(TV5_getValue(root, 10002, &read, 4), 0u);
    EXPECT_EQ(TV5_valueHandle(root, 10002), nullptr);
    EXPECT_NE(TV5_valueHandle(root, 10001), nullptr);

    EXPECT_EQ(TV5_deleteValue(root, 1029), TV5_OK);
    EXPECT_EQ(TV5_getValueList(root, nullptr, 0), 2u);
    EXPECT_EQ(TV5_getValueSize(root, 1029), 0u);
}

TEST(Values, SizeZeroTakesTheDeclaredSizeOrTheText) {
    OwnedSession session;
    const uint64_t wide = 0x0102030405060708u;
    EXPECT_EQ(TV5_setValue(session.root(), 12002, &wide, 0), TV5_OK);
    EXPECT_EQ(TV5_getValueSize(session.root(), 12002), 8u);
    EXPECT_EQ(TV5_setValue(session.root(), 1002, "abc", 0), TV5_OK);
    EXPECT_EQ(valueOf(session.root(), 1002), std::string("abc\0", 4));
    EXPECT_EQ(utf8Of(session.root(), 1002), "abc");
}

TEST(Values, VariableSizesAreCapped) {
    OwnedSession session;
    const std::string fits(253, 'a');  // with NUL and mark: 255 bytes
    const std::string tooLong(254, 'a');
    EXPECT_EQ(TV5_setUtf8(session.root(), 1002, fits.c_str()), TV5_OK);
    EXPECT_EQ(TV5_setUtf8(session.root(), 1002, tooLong.c_str()), TV5_E_TOO_LONG);
    EXPECT_EQ(utf8Of(session.root(), 1002), fits);
    const std::string longText(60000, 'b');
    EXPECT_EQ(TV5_setUtf8(session.root(), 4500, longText.c_str()), TV5_OK);
    EXPECT_NE(std::string(TV5_lastErrorString(session.get())).find("255"), std::string::npos);
}

TEST(Values, DataBlocksCarryTheirSize) {
    OwnedSession session;
    const char bytes[] = {1, 2, 3, 0, 5};
    TV5_DESCRIPTOR source = memoryDescriptor(bytes, sizeof bytes);
    ASSERT_EQ(TV5_insertData(session.root(), &source, 0), TV5_OK);
    EXPECT_EQ(valueOf(session.root(), TV5_VID_DATA), std::string(bytes, sizeof bytes));
    uint32_t size = 0;
    TV5_getValue(session.root(), TV5_VID_DATA_SIZE, &size, 4);
    EXPECT_EQ(size, sizeof bytes);
    EXPECT_EQ(TV5_insertData(session.root(), &source, 1), TV5_E_UNSUPPORTED);

    ASSERT_EQ(TV5_allocData(session.root(), 3), TV5_OK);
    EXPECT_EQ(valueOf(session.root(), TV5_VID_DATA), std::string(3, '\0'));
    ASSERT_EQ(TV5_writeValue(session.root(), TV5_VID_DATA, 5, "xy", 2), TV5_OK);
    EXPECT_EQ(valueOf(session.root(), TV5_VID_DATA), std::string("\0\0\0\0\0xy", 7));
    EXPECT_EQ(std::memcmp(TV5_getValuePtr(session.root(), TV5_VID_DATA), "\0\0\0\0\0xy", 7), 0);
}

TEST(Values, CopyCompareAndHash) {
    OwnedSession source;
    OwnedSession target;
    TV5_setUtf8(source.root(), 1002, "a");
    const uint32_t four = 4;
    TV5_setValue(source.root(), 10001, &four, 4);
    TV5_setValue(target.root(), 10002, &four, 4);
    EXPECT_FALSE(TV5_isValueEqual(1002, source.root(), target.root()));
    EXPECT_TRUE(TV5_isValueEqual(1003, source.root(), target.root()));  // both absent
    EXPECT_EQ(TV5_copyValue(1002, source.root(), target.root()), TV5_OK);
    EXPECT_TRUE(TV5_isValueEqual(1002, source.root(), target.root()));
    EXPECT_FALSE(TV5_areValuesEqual(source.root(), target.root()));
    EXPECT_EQ(TV5_copyValues(source.root(), target.root()), TV5_OK);
    EXPECT_EQ(TV5_getValueList(target.root(), nullptr, 0), 3u);
    EXPECT_EQ(TV5_copyValue(10002, source.root(), target.root()), TV5_OK);  // absent: removed
    EXPECT_TRUE(TV5_areValuesEqual(source.root(), target.root()));
    EXPECT_EQ(TV5_getValueHash(source.root(), 1002), TV5_getValueHash(target.root(), 1002));
    EXPECT_NE(TV5_getValueHash(source.root(), 1002), 0u);
    EXPECT_EQ(TV5_getValueHash(source.root(), 999), 0u);
}

TEST(Text, IsMarkedUtf8OrWindows1252) {
    struct Case {
        std::string stored;
        std::string utf8;
    };
    const Case cases[] = {
        {std::string("abc\0\x03", 5), "abc"},
        {std::string("\xE2\x82\xAC\0\x03", 5), "\xE2\x82\xAC"},  // marked UTF-8 euro sign
        {std::string("\x80\0", 2), "\xE2\x82\xAC"},              // 1252 euro sign
        {std::string("abc\0\0", 5), "abc"},
        {std::string("\xE9t\xE9", 3), "\xC3\xA9t\xC3\xA9"},  // no terminator: 1252
        {std::string("x\0\x03junk", 7), "x"},
    };
    OwnedSession session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        TV5_setValue(session.root(), 2001, c.stored.data(), static_cast<uint32_t>(c.stored.size()));
        EXPECT_EQ(utf8Of(session.root(), 2001), c.utf8);
    }
}

TEST(Text, WritesAreMarkedAndReadBackInBothForms) {
    OwnedSession session;
    const std::u16string text = u16(u"Gr\u00FC\u00DFe \U0001F600");
    ASSERT_EQ(TV5_setUtf16(session.root(), 1002, wide(text)), TV5_OK);
    EXPECT_EQ(valueOf(session.root(), 1002), std::string("Gr\xC3\xBC\xC3\x9F"
                                                         "e \xF0\x9F\x98\x80") +
                                                 '\0' + '\x03');
    const uint32_t needed = TV5_getUtf16(session.root(), 1002, nullptr, 0);
    EXPECT_EQ(needed, text.size() + 1);
    std::u16string small(2, u'?');
    EXPECT_EQ(TV5_getUtf16(session.root(), 1002, reinterpret_cast<uint16_t*>(small.data()), 2), needed);
    EXPECT_EQ(small[0], 0);  // nothing written when it does not fit
    std::u16string read(needed, u'\0');
    TV5_getUtf16(session.root(), 1002, reinterpret_cast<uint16_t*>(read.data()), needed);
    EXPECT_EQ(read.c_str(), text);

    TV5_setUtf8(session.root(), 1004, "");
    EXPECT_EQ(TV5_getUtf8(session.root(), 1004, nullptr, 0), 0u);
    EXPECT_NE(TV5_valueHandle(session.root(), 1004), nullptr);
}

TEST(Items, AppendCountIndexAndParent) {
    OwnedSession session;
    TV5_ITEM root = session.root();
    EXPECT_EQ(TV5_appendItems(root, 105, 3), TV5_OK);
    EXPECT_EQ(TV5_appendItems(root, 109, 1), TV5_OK);
    EXPECT_EQ(TV5_appendItems(nullptr, 109, 1), TV5_E_NULL_ITEM);
    EXPECT_EQ(TV5_getItemCount(root, 105), 3u);
    EXPECT_EQ(TV5_getItem(root, 105, 3), nullptr);
    TV5_ITEM second = TV5_getItem(root, 105, 1);
    int32_t index = -5;
    EXPECT_EQ(TV5_getTid(second, &index), 105);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(TV5_getParent(second), root);
    uint16_t tids[4] = {};
    ASSERT_EQ(TV5_getTypeList(root, tids, 4), 2u);
    EXPECT_EQ(tids[0], 105);
    EXPECT_EQ(tids[1], 109);
    EXPECT_EQ(TV5_getTypeListItem(root, 1), 109);
}

TEST(Items, DetachedAndDeletedHandlesStayValid) {
    OwnedSession session;
    TV5_ITEM root = session.root();
    TV5_appendItems(root, 105, 3);
    TV5_ITEM first = TV5_getItem(root, 105, 0);
    TV5_ITEM last = TV5_getItem(root, 105, 2);
    TV5_appendItems(first, 109, 1);
    TV5_ITEM grandchild = TV5_getItem(first, 109, 0);

    ASSERT_EQ(TV5_detachItem(first), TV5_OK);
    EXPECT_TRUE(TV5_isItemDetached(first));
    EXPECT_TRUE(TV5_isItemDetached(grandchild));
    EXPECT_EQ(TV5_getItemCount(root, 105), 2u);
    EXPECT_EQ(TV5_getItem(root, 105, 1), last);
    int32_t index = 0;
    TV5_getTid(first, &index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(TV5_detachItem(first), TV5_E_DETACHED);

    ASSERT_EQ(TV5_restoreItem(first), TV5_OK);
    EXPECT_FALSE(TV5_isItemDetached(grandchild));
    EXPECT_EQ(TV5_getItem(root, 105, 2), first);  // back as the last of its group
    ASSERT_EQ(TV5_moveItem(first, 0), TV5_OK);
    EXPECT_EQ(TV5_getItem(root, 105, 0), first);

    ASSERT_EQ(TV5_deleteItem(first), TV5_OK);
    EXPECT_TRUE(TV5_isItemDetached(first));
    EXPECT_TRUE(TV5_isItemDetached(grandchild));
    EXPECT_EQ(TV5_restoreItem(first), TV5_E_DETACHED);
    EXPECT_EQ(TV5_setUtf8(first, 1002, "x"), TV5_E_DETACHED);
    EXPECT_EQ(TV5_restoreItem(nullptr), TV5_E_NULL_ITEM);
    EXPECT_EQ(TV5_deleteItem(root), TV5_E_ARGUMENT);
    EXPECT_EQ(TV5_deleteItems(root, 105), TV5_OK);
    EXPECT_EQ(TV5_getItemCount(root, 105), 0u);
    EXPECT_TRUE(TV5_isItemDetached(last));
}

TEST(Items, CallsOnDeletedItemsAnswerTheDetachedError) {
    OwnedSession session;
    TV5_ITEM root = session.root();
    TV5_appendItems(root, 105, 2);
    TV5_ITEM deleted = TV5_getItem(root, 105, 0);
    TV5_ITEM live = TV5_getItem(root, 105, 1);
    TV5_setUtf8(deleted, 1002, "gone");
    TV5_appendItems(deleted, 109, 1);
    TV5_setUtf8(live, 1002, "kept");
    TV5_setUtf8(live, 1004, "kept too");
    ASSERT_EQ(TV5_deleteItem(deleted), TV5_OK);
    const std::string before = describe(root);
    struct Case {
        const char* call;
        std::function<int32_t()> run;
    };
    const Case cases[] = {
        {"copyValue from", [&] { return TV5_copyValue(1002, deleted, live); }},
        {"copyValue of an absent value from", [&] { return TV5_copyValue(1004, deleted, live); }},
        {"copyValue onto", [&] { return TV5_copyValue(1002, live, deleted); }},
        {"copyValues from", [&] { return TV5_copyValues(deleted, live); }},
        {"copyValues onto", [&] { return TV5_copyValues(live, deleted); }},
        {"copyContents from", [&] { return TV5_copyContents(deleted, live); }},
        {"copyItem from", [&] { return TV5_copyItem(deleted, root) ? TV5_OK : TV5_lastError(session.get()); }},
        {"deleteItems", [&] { return TV5_deleteItems(deleted, 109); }},
        {"deleteValue", [&] { return TV5_deleteValue(deleted, 1002); }},
        {"deleteItem", [&] { return TV5_deleteItem(deleted); }},
        {"appendItems", [&] { return TV5_appendItems(deleted, 109, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.run(), TV5_E_DETACHED);
        EXPECT_EQ(TV5_lastError(session.get()), TV5_E_DETACHED);
        EXPECT_EQ(describe(root), before);
    }
}

TEST(Items, ChangeTidMovesToTheEndOfTheNewGroup) {
    OwnedSession session;
    TV5_ITEM root = session.root();
    TV5_appendItems(root, 100, 1);
    TV5_appendItems(root, 101, 2);
    TV5_appendItems(root, 102, 1);
    TV5_ITEM only = TV5_getItem(root, 100, 0);
    EXPECT_EQ(TV5_groupIndex(TV5_itemParentGroup(only)), 0);
    ASSERT_EQ(TV5_changeTid(only, 101), TV5_OK);
    EXPECT_EQ(TV5_getItem(root, 101, 2), only);
    EXPECT_EQ(TV5_getGroup(root, 100), nullptr);  // the emptied group is gone
    EXPECT_EQ(TV5_getTypeList(root, nullptr, 0), 2u);
    ASSERT_EQ(TV5_changeTid(only, 100), TV5_OK);
    TV5_GROUP group = TV5_getGroup(root, 100);
    EXPECT_EQ(TV5_groupIndex(group), 2);  // a new group comes last
    ASSERT_EQ(TV5_moveGroupIndex(group, 0), TV5_OK);
    EXPECT_EQ(TV5_getTypeListItem(root, 0), 100);
    EXPECT_EQ(TV5_groupTid(group), 100);
    EXPECT_EQ(TV5_groupItemCount(group), 1u);
    EXPECT_EQ(TV5_groupItem(group, 0), only);
    EXPECT_EQ(TV5_groupItem(group, 1), nullptr);
}

TEST(Items, CopiesCrossSessionsAndTheirOwnSubtree) {
    OwnedSession source;
    std::mt19937 random(11);
    TV5_appendItems(source.root(), 120, 1);
    TV5_ITEM branch = TV5_getItem(source.root(), 120, 0);
    buildRandomTree(random, branch, 3);
    OwnedSession target;
    TV5_appendItems(target.root(), 120, 1);
    TV5_ITEM copy = TV5_copyItem(branch, target.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TV5_getItem(target.root(), 120, 1), copy);
    EXPECT_EQ(TV5_getItemSession(copy), target.get());
    EXPECT_EQ(describe(copy), describe(branch));

    // Into its own child: the copy is taken before it is attached.
    TV5_appendItems(branch, 121, 1);
    TV5_ITEM inner = TV5_getItem(branch, 121, TV5_getItemCount(branch, 121) - 1);
    const std::string before = describe(branch);
    ASSERT_EQ(TV5_copyContents(branch, inner), TV5_OK);
    EXPECT_TRUE(TV5_areValuesEqual(branch, inner));
    EXPECT_NE(TV5_copyItem(branch, inner), nullptr);
}

TEST_F(NamedChildren, ReferencesResolveByKeyToTheFirstInTreeOrder) {
    name({"alpha", "beta", "alpha"});
    TV5_appendItems(session.root(), 109, 1);
    TV5_ITEM gauge = TV5_getItem(session.root(), 109, 0);
    TV5_ITEM record = TV5_createReference(gauge, 5, 1002, child(2));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(TV5_getTid(record, nullptr), TV5_TID_REFERENCE);
    uint16_t rid = 0;
    uint16_t tid = 0;
    TV5_getValue(record, TV5_VID_RID, &rid, 2);
    TV5_getValue(record, TV5_VID_REF, &tid, 2);
    EXPECT_EQ(rid, 5);
    EXPECT_EQ(tid, 100);
    EXPECT_EQ(TV5_getReference(gauge, 5), child(0));  // equal keys: the first wins
    EXPECT_EQ(TV5_getReferenceVid(gauge, 5), 1002);

    TV5_createReference(gauge, 5, 1002, child(1));
    EXPECT_EQ(TV5_getItemCount(gauge, TV5_TID_REFERENCE), 1u);
    EXPECT_EQ(TV5_getReference(gauge, 5), child(1));
    EXPECT_EQ(TV5_findAllReferences(child(1), nullptr, 0), 1u);
    TV5_setUtf8(child(1), 1002, "gamma");
    EXPECT_EQ(TV5_getReference(gauge, 5), nullptr);  // renamed: broken
    EXPECT_EQ(TV5_findAllReferences(child(1), nullptr, 0), 0u);
    EXPECT_EQ(TV5_getReference(gauge, 6), nullptr);

    // A text key matches as text, whichever of its two stored forms it has.
    TV5_setValue(child(1), 1002, "beta", 0);
    EXPECT_EQ(TV5_getReference(gauge, 5), child(1));

    EXPECT_EQ(TV5_removeReference(gauge, 5), TV5_OK);
    EXPECT_EQ(TV5_removeReference(gauge, 5), TV5_E_NO_REFERENCE);
    EXPECT_EQ(TV5_createReference(gauge, 7, 1004, child(0)), nullptr);  // no key value
}

TEST_F(NamedChildren, SearchesFindTextsShallowAndDeep) {
    name({"one", "two"});
    TV5_appendItems(child(1), 100, 1);
    TV5_ITEM deep = TV5_getItem(child(1), 100, 0);
    TV5_setValue(deep, 1002, "d\xE9j\xE0", 0);  // Windows-1252 bytes
    EXPECT_EQ(TV5_findShallowUtf8(session.root(), 100, 1002, "two"), child(1));
    EXPECT_EQ(TV5_findShallowUtf8(session.root(), 100, 1002, "Two"), nullptr);
    EXPECT_EQ(TV5_findShallow(session.root(), 100, 0, nullptr, 0), child(0));
    EXPECT_EQ(TV5_findShallowUtf8(session.root(), 100, 1002, "d\xC3\xA9j\xC3\xA0"), nullptr);
    EXPECT_EQ(TV5_findUtf8(session.root(), 100, 1002, "d\xC3\xA9j\xC3\xA0"), deep);
    const std::u16string text = u16(u"d\u00E9j\u00E0");
    EXPECT_EQ(TV5_findUtf16(session.root(), 100, 1002, wide(text)), deep);
    EXPECT_EQ(TV5_find(session.root(), 100, 1002, "d\xE9j\xE0", 0), deep);
    EXPECT_EQ(TV5_findShallowUtf16(session.root(), 100, 1002, wide(u16(u"one"))), child(0));
    TV5_setUtf8(child(0), 1002, "d\xC3\xA9j\xC3\xA0");
    EXPECT_TRUE(TV5_isValueEquivalent(1002, child(0), deep));
    EXPECT_FALSE(TV5_isValueEqual(1002, child(0), deep));
}

TEST_F(NamedChildren, BookmarksFindItemsWhileTheyExist) {
    name({"a", "b"});
    const int32_t mark = TV5_createBookmark(session.get(), child(1));
    ASSERT_GE(mark, 0);
    TV5_ITEM marked = child(1);
    TV5_moveItem(marked, 0);
    EXPECT_EQ(TV5_getBookmark(session.get(), mark), marked);
    TV5_deleteItem(marked);
    EXPECT_EQ(TV5_getBookmark(session.get(), mark), nullptr);
    EXPECT_EQ(TV5_removeBookmark(session.get(), mark), TV5_OK);
    EXPECT_EQ(TV5_removeBookmark(session.get(), mark), TV5_E_NOT_FOUND);
}

namespace {

struct RecordingHook {
    static int32_t setValue(void* context, TV5_ITEM, TV5_VID vid, const void*, uint32_t size) {
        static_cast<RecordingHook*>(context)->calls.push_back("set " + std::to_string(vid) + " " +
                                                              std::to_string(size));
        return 42;
    }
    static int32_t appendItems(void* context, TV5_ITEM item, TV5_TID tid, uint32_t count) {
        auto* self = static_cast<RecordingHook*>(context);
        self->calls.push_back("append " + std::to_string(tid));
        // The hook performs the change itself, with undo switched off.
        const int32_t was = TV5_enableUndo(TV5_getItemSession(item), 0);
        const int32_t status = TV5_appendItems(item, tid, count);
        TV5_enableUndo(TV5_getItemSession(item), was);
        return status;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST(UndoHook, TakesMutationsWhileUndoIsEnabled) {
    OwnedSession session;
    RecordingHook recorder;
    TV5_UNDO_HOOK hook{};
    hook.context = &recorder;
    hook.setValue = &RecordingHook::setValue;
    hook.appendItems = &RecordingHook::appendItems;
    ASSERT_EQ(TV5_setUndoHook(session.get(), &hook), TV5_OK);
    EXPECT_TRUE(TV5_isUndoEnabled(session.get()));
    const uint16_t value = 3;
    EXPECT_EQ(TV5_setValue(session.root(), 1029, &value, 2), 42);
    EXPECT_EQ(TV5_getValueSize(session.root(), 1029), 0u);  // handed over, not performed
    EXPECT_EQ(TV5_appendItems(session.root(), 105, 1), TV5_OK);
    EXPECT_EQ(TV5_getItemCount(session.root(), 105), 1u);
    EXPECT_EQ(TV5_setUtf8(session.root(), 1002, "x"), TV5_OK);  // no slot: performed
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"set 1029 2", "append 105"}));

    EXPECT_TRUE(TV5_enableUndo(session.get(), 0));
    EXPECT_EQ(TV5_setValue(session.root(), 1029, &value, 2), TV5_OK);
    EXPECT_TRUE(TV5_enableUndo(session.get(), 1) == 0);
    TV5_setUndoHook(session.get(), nullptr);
    EXPECT_EQ(TV5_setValue(session.root(), 1030, &value, 2), TV5_OK);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST(Values, HashIsTheCrc32OfTheBytes) {
    OwnedSession session;
    std::string bytes;
    for (size_t size : {1, 2, 7, 8, 9, 15, 16, 17, 63, 1000, 4099}) {
        bytes.resize(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 37 + size);
        TV5_writeValue(session.root(), 1063, 0, bytes.data(), static_cast<uint32_t>(size));
        TV5_setValue(session.root(), 1063, bytes.data(), static_cast<uint32_t>(size));
        EXPECT_EQ(TV5_getValueHash(session.root(), 1063),
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(size)))
            << size;
    }
}

namespace {

// A hook whose every slot records its number and refuses the change.
struct EverySlot {
    std::vector<int> slots;
    static EverySlot& of(void* context) { return *static_cast<EverySlot*>(context); }
    TV5_UNDO_HOOK hook() {
        TV5_UNDO_HOOK h{};
        h.context = this;
        h.setValue = [](void* c, TV5_ITEM, TV5_VID, const void*, uint32_t) { return of(c).took(1); };
        h.setUtf8 = [](void* c, TV5_ITEM, TV5_VID, const char*) { return of(c).took(2); };
        h.setUtf16 = [](void* c, TV5_ITEM, TV5_VID, const uint16_t*) { return of(c).took(3); };
        h.allocData = [](void* c, TV5_ITEM, uint32_t) { return of(c).took(4); };
        h.insertData = [](void* c, TV5_ITEM, const TV5_DESCRIPTOR*, uint32_t) { return of(c).took(5); };
        h.deleteValue = [](void* c, TV5_ITEM, TV5_VID) { return of(c).took(6); };
        h.deleteItem = [](void* c, TV5_ITEM) { return of(c).took(7); };
        h.deleteItems = [](void* c, TV5_ITEM, TV5_TID) { return of(c).took(8); };
        h.moveItem = [](void* c, TV5_ITEM, uint32_t) { return of(c).took(9); };
        h.appendItems = [](void* c, TV5_ITEM, TV5_TID, uint32_t) { return of(c).took(10); };
        h.copyItem = [](void* c, TV5_ITEM, TV5_ITEM) {
            of(c).took(11);
            return TV5_ITEM{};
        };
        h.copyContents = [](void* c, TV5_ITEM, TV5_ITEM) { return of(c).took(12); };
        h.copyValues = [](void* c, TV5_ITEM, TV5_ITEM) { return of(c).took(13); };
        h.copyValue = [](void* c, TV5_VID, TV5_ITEM, TV5_ITEM) { return of(c).took(14); };
        h.changeTid = [](void* c, TV5_ITEM, TV5_TID) { return of(c).took(15); };
        h.createReference = [](void* c, TV5_ITEM, uint16_t, TV5_VID, TV5_ITEM) {
            of(c).took(16);
            return TV5_ITEM{};
        };
        h.removeReference = [](void* c, TV5_ITEM, uint16_t) { return of(c).took(17); };
        h.writeValue = [](void* c, TV5_ITEM, TV5_VID, uint64_t, const void*, uint32_t) { return of(c).took(18); };
        h.detachItem = [](void* c, TV5_ITEM) { return of(c).took(19); };
        h.restoreItem = [](void* c, TV5_ITEM) { return of(c).took(20); };
        return h;
    }
    int32_t took(int slot) {
        slots.push_back(slot);
        return 100 + slot;
    }
};

}  // namespace

TEST(UndoHook, EveryMutationReachesItsSlot) {
    OwnedSession session;
    TV5_ITEM root = session.root();
    TV5_appendItems(root, 105, 2);
    TV5_ITEM child = TV5_getItem(root, 105, 0);
    TV5_setUtf8(child, 1002, "name");
    const std::string before = describe(root);
    EverySlot recorder;
    const TV5_UNDO_HOOK hook = recorder.hook();
    TV5_setUndoHook(session.get(), &hook);

    const uint16_t text[] = {'x', 0};
    const char bytes[] = "ab";
    TV5_DESCRIPTOR block = memoryDescriptor(bytes, 2);
    struct Call {
        int slot;
        std::function<int64_t()> call;
    };
    const Call calls[] = {
        {1, [&] { return TV5_setValue(child, 1029, bytes, 2); }},
        {2, [&] { return TV5_setUtf8(child, 1002, "x"); }},
        {3, [&] { return TV5_setUtf16(child, 1002, text); }},
        {4, [&] { return TV5_allocData(child, 4); }},
        {5, [&] { return TV5_insertData(child, &block, 0); }},
        {6, [&] { return TV5_deleteValue(child, 1002); }},
        {7, [&] { return TV5_deleteItem(child); }},
        {8, [&] { return TV5_deleteItems(root, 105); }},
        {9, [&] { return TV5_moveItem(child, 1); }},
        {10, [&] { return TV5_appendItems(root, 105, 1); }},
        {11, [&] { return TV5_copyItem(child, root) ? 0 : 111; }},
        {12, [&] { return TV5_copyContents(child, root); }},
        {13, [&] { return TV5_copyValues(child, root); }},
        {14, [&] { return TV5_copyValue(1002, child, root); }},
        {15, [&] { return TV5_changeTid(child, 106); }},
        {16, [&] { return TV5_createReference(root, 1, 1002, child) ? 0 : 116; }},
        {17, [&] { return TV5_removeReference(root, 1); }},
        {18, [&] { return TV5_writeValue(child, 1063, 0, bytes, 2); }},
        {19, [&] { return TV5_detachItem(child); }},
        {20, [&] { return TV5_restoreItem(child); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(c.call(), 100 + c.slot);
        ASSERT_FALSE(recorder.slots.empty());
        EXPECT_EQ(recorder.slots.back(), c.slot);
    }
    EXPECT_EQ(recorder.slots.size(), std::size(calls));
    EXPECT_EQ(describe(root), before);  // the hook performed nothing, so nothing changed
}
