#include "storage/tavolin5_undo.h"

#include "storage/tavolin5_session.h"
#include "storage/tavolin5_undocmd.h"
#include "testsupport/storetestsupport.h"
#include "vorn/model/vorn_commandhistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tavolin5 {

using namespace testsupport;

namespace {

TV5_ITEM at(TV5_ITEM root, TV5_TID tid, uint32_t index) {
    return TV5_getItem(root, tid, index);
}

const uint32_t number = 0xCAFEF00D;
const uint8_t block[40] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
const uint16_t rid = 3;

// A store with the hook installed and recording into a history. The hook
// outlives the history, whose commands refer to it.
struct HookedStore {
    HookedStore() {
        fillStore(session.root());
        // A reference record of each C item to the first A item, by its short value.
        for (uint32_t i = 0; i < 2; ++i) {
            TV5_createReference(at(root(), tidC, i), rid, vidShort, at(root(), tidA, 0));
        }
        undo.emplace(session, &history);
    }
    TV5_ITEM root() const { return session.root(); }
    std::vector<uint8_t> bytes() const { return savedBytes(session.handle()); }

    tavolin5::LegacySession session;
    std::optional<tavolin5::Undo> undo;
    vorn::CommandHistory history;
};

struct HookCase {
    const char* name;
    std::function<void(TV5_ITEM root)> edit;
};

const HookCase hookCases[] = {
    {"new value", [](TV5_ITEM r) { TV5_setValue(at(r, tidA, 1), vidLong, &number, 4); }},
    {"overwritten value", [](TV5_ITEM r) { TV5_setValue(at(r, tidB, 0), vidLong, &number, 0); }},
    {"narrow text", [](TV5_ITEM r) { TV5_setValue(at(r, tidA, 1), vidText, "abc", 0); }},
    {"deleted value", [](TV5_ITEM r) { TV5_deleteValue(at(r, tidA, 3), vidShort); }},
    {"UTF-8 text", [](TV5_ITEM r) { TV5_setUtf8(at(r, tidA, 2), vidText, "\xc3\xa4rger"); }},
    {"UTF-16 text",
     [](TV5_ITEM r) { TV5_setUtf16(at(r, tidB, 0), vidText, reinterpret_cast<const uint16_t*>(u"x\u00e9")); }},
    {"data allocated", [](TV5_ITEM r) { TV5_allocData(at(r, tidA, 0), 7); }},
    {"data reallocated", [](TV5_ITEM r) { TV5_allocData(at(r, tidB, 0), 70); }},
    {"data inserted",
     [](TV5_ITEM r) {
         const auto source = tavolin5::StreamDescriptor::memory(block, sizeof block);
         TV5_insertData(at(r, tidB, 0), &source, 0);
     }},
    {"item deleted", [](TV5_ITEM r) { TV5_deleteItem(at(r, tidA, 2)); }},
    {"only item of a group deleted", [](TV5_ITEM r) { TV5_deleteItem(at(r, tidB, 0)); }},
    {"item detached", [](TV5_ITEM r) { TV5_detachItem(at(r, tidC, 0)); }},
    {"middle group deleted", [](TV5_ITEM r) { TV5_deleteItems(r, tidB); }},
    {"first group deleted", [](TV5_ITEM r) { TV5_deleteItems(r, tidA); }},
    {"item moved", [](TV5_ITEM r) { TV5_moveItem(at(r, tidA, 0), 3); }},
    {"item moved past the end", [](TV5_ITEM r) { TV5_moveItem(at(r, tidA, 1), 99); }},
    {"items appended", [](TV5_ITEM r) { TV5_appendItems(r, tidA, 3); }},
    {"new group appended", [](TV5_ITEM r) { TV5_appendItems(at(r, tidB, 0), tidC, 2); }},
    {"item copied", [](TV5_ITEM r) { TV5_copyItem(at(r, tidC, 1), at(r, tidB, 0)); }},
    {"contents copied", [](TV5_ITEM r) { TV5_copyContents(at(r, tidC, 1), at(r, tidA, 4)); }},
    {"contents copied into themselves", [](TV5_ITEM r) { TV5_copyContents(at(r, tidC, 1), at(r, tidC, 1)); }},
    {"values copied", [](TV5_ITEM r) { TV5_copyValues(at(r, tidB, 0), at(r, tidA, 1)); }},
    {"value copied", [](TV5_ITEM r) { TV5_copyValue(vidText, at(r, tidC, 1), at(r, tidA, 1)); }},
    {"type id of a group's only item", [](TV5_ITEM r) { TV5_changeTid(at(r, tidB, 0), tidA); }},
    {"type id of a middle item", [](TV5_ITEM r) { TV5_changeTid(at(r, tidA, 2), 130); }},
    {"reference replaced", [](TV5_ITEM r) { TV5_createReference(at(r, tidC, 0), rid, vidShort, at(r, tidA, 3)); }},
    {"new reference", [](TV5_ITEM r) { TV5_createReference(at(r, tidB, 0), 4, vidShort, at(r, tidA, 3)); }},
    {"reference removed", [](TV5_ITEM r) { TV5_removeReference(at(r, tidC, 1), rid); }},
};

}  // namespace

TEST(StoreUndoHook, UndoAndRedoOfEveryOperationRestoreTheSavedBytes) {
    for (const HookCase& c : hookCases) {
        SCOPED_TRACE(c.name);
        HookedStore store;
        const std::vector<uint8_t> before = store.bytes();
        c.edit(store.root());
        const std::vector<uint8_t> after = store.bytes();
        ASSERT_NE(before, after);
        ASSERT_EQ(store.history.entryCount(), 1u);
        for (int round = 0; round < 2; ++round) {
            store.history.undo();
            EXPECT_EQ(store.bytes(), before);
            store.history.redo();
            EXPECT_EQ(store.bytes(), after);
        }
        EXPECT_TRUE(TV5_isUndoEnabled(store.session.handle()));
    }
}

namespace {

class HookTest : public ::testing::Test {
protected:
    HookTest() {
        fillStore(root());
        undo.emplace(session, &handler);
    }
    TV5_ITEM root() const { return session.root(); }
    std::vector<uint8_t> bytes() const { return savedBytes(session.handle()); }

    tavolin5::LegacySession session;
    std::optional<tavolin5::Undo> undo;
    CollectingHandler handler;
};

}  // namespace

TEST_F(HookTest, NothingIsRecordedWithoutHandlerWhileExecutingOrWithUndoOff) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"no handler", [this] { undo->setUndoHandler(nullptr); }},
        {"handler executing", [this] { handler.executing = true; }},
        {"store undo off", [this] { TV5_enableUndo(session.handle(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        EXPECT_EQ(TV5_setValue(at(root(), tidA, 0), vidLong, &number, 4), 0);
        EXPECT_EQ(TV5_appendItems(root(), tidB, 1), 0);
        EXPECT_EQ(handler.macro.childCount(), 0u);
        undo->setUndoHandler(&handler);
        handler.executing = false;
        TV5_enableUndo(session.handle(), 1);
    }
    EXPECT_EQ(TV5_getValueSize(at(root(), tidA, 0), vidLong), 4u);
    EXPECT_EQ(TV5_getItemCount(root(), tidB), 4u);
}

TEST_F(HookTest, WritingTheStoredBytesIsNotRecorded) {
    const uint16_t same = 100;
    EXPECT_EQ(TV5_setValue(at(root(), tidA, 0), vidShort, &same, 2), 0);
    EXPECT_EQ(TV5_setValue(at(root(), tidA, 0), vidText, "g0", 0), 0);
    EXPECT_EQ(TV5_copyValue(vidShort, at(root(), tidA, 0), at(root(), tidA, 0)), 0);
    EXPECT_EQ(TV5_changeTid(at(root(), tidA, 0), tidA), 0);
    EXPECT_EQ(handler.macro.childCount(), 0u);
}

TEST_F(HookTest, RefusedOperationsThrowAndLeaveStoreUndoOn) {
    const char16_t path[] = u"/nonexistent";
    const auto file = tavolin5::StreamDescriptor::file(path);
    const auto memory = tavolin5::StreamDescriptor::memory(block, 4);
    EXPECT_THROW(TV5_insertData(at(root(), tidA, 0), &file, 0), vorn::InternalException);
    EXPECT_THROW(TV5_insertData(at(root(), tidA, 0), &memory, 1), vorn::InternalException);
    EXPECT_THROW(TV5_writeValue(at(root(), tidA, 0), vidText, 0, "x", 1), vorn::InternalException);
    EXPECT_TRUE(TV5_isUndoEnabled(session.handle()));
    EXPECT_EQ(handler.macro.childCount(), 0u);
}

TEST_F(HookTest, AFailedOperationIsReturnedAndNotRecorded) {
    const std::string tooLong(300, 'x');
    EXPECT_EQ(TV5_setUtf8(at(root(), tidA, 0), vidText, tooLong.c_str()), TV5_E_TOO_LONG);
    EXPECT_EQ(TV5_removeReference(at(root(), tidA, 0), 77), TV5_E_NO_REFERENCE);
    EXPECT_EQ(TV5_deleteItem(root()), TV5_E_ARGUMENT);
    EXPECT_EQ(TV5_setValue(at(root(), tidA, 0), vidShort, nullptr, 2), TV5_E_ARGUMENT);
    EXPECT_EQ(TV5_getValueSize(at(root(), tidA, 0), vidShort), 2u);
    EXPECT_EQ(TV5_copyItem(nullptr, root()), nullptr);
    // The root has no value to be named by.
    EXPECT_EQ(TV5_createReference(at(root(), tidB, 0), 5, vidShort, root()), nullptr);
    EXPECT_EQ(handler.macro.childCount(), 0u);
}

TEST_F(HookTest, DeletedItemsComeBackAsTheSameHandles) {
    TV5_ITEM middle = at(root(), tidA, 2);
    TV5_ITEM only = at(root(), tidB, 0);
    ASSERT_EQ(TV5_deleteItem(middle), 0);
    ASSERT_EQ(TV5_deleteItem(only), 0);
    EXPECT_TRUE(TV5_isItemDetached(middle));
    ASSERT_EQ(TV5_appendItems(root(), tidA, 3), 0);
    const TV5_ITEM appended[] = {at(root(), tidA, 4), at(root(), tidA, 5), at(root(), tidA, 6)};
    handler.macro.undo();
    EXPECT_EQ(at(root(), tidA, 2), middle);
    EXPECT_EQ(at(root(), tidB, 0), only);
    EXPECT_EQ(TV5_getItemCount(root(), tidA), 5u);
    handler.macro.redo();
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(at(root(), tidA, 4 + i), appended[i]);
    }
}

TEST_F(HookTest, WritesMergeOnlyOnTheSameValueAndItem) {
    const std::vector<uint8_t> before = bytes();
    for (uint32_t value = 1; value <= 5; ++value) {
        TV5_setValue(at(root(), tidA, 0), vidLong, &value, 4);
    }
    TV5_deleteValue(at(root(), tidA, 0), vidLong);
    TV5_setValue(at(root(), tidA, 1), vidLong, &number, 4);
    TV5_setValue(at(root(), tidA, 1), vidShort, &number, 2);
    TV5_setUtf8(at(root(), tidA, 1), vidText, "a");
    TV5_setUtf8(at(root(), tidA, 1), vidText, "b");
    const std::vector<uint8_t> after = bytes();
    handler.macro.compact();
    ASSERT_EQ(handler.macro.childCount(), 4u);
    EXPECT_EQ(handler.macro.child(0)->text(), vorn::String("Delete Value (VID: 10000)"));
    EXPECT_EQ(handler.macro.child(3)->text(), vorn::String("Insert String"));
    handler.macro.undo();
    EXPECT_EQ(bytes(), before);
    handler.macro.redo();
    EXPECT_EQ(bytes(), after);
}

namespace {

class Recorder : public tavolin5::UndoListener {
public:
    void valueChanged(TV5_ITEM, TV5_VID vid) override { heard.push_back("value " + std::to_string(vid)); }
    void itemsRemoved(const tavolin5::ItemRange& r) override { heard.push_back(range("removed", r)); }
    void itemsInserted(const tavolin5::ItemRange& r) override { heard.push_back(range("inserted", r)); }
    void itemMoved(TV5_ITEM, uint32_t oldIndex) override { heard.push_back("moved " + std::to_string(oldIndex)); }
    void tidChanged(TV5_ITEM, TV5_TID oldTid) override { heard.push_back("tid " + std::to_string(oldTid)); }
    void beforeUndo() override { heard.push_back("before undo"); }
    void afterUndo() override { heard.push_back("after undo"); }
    void beforeRedo() override { heard.push_back("before redo"); }
    void afterRedo() override { heard.push_back("after redo"); }

    static std::string range(const char* kind, const tavolin5::ItemRange& r) {
        return std::string(kind) + " " + std::to_string(TV5_groupTid(r.group)) + " " + std::to_string(r.first) + ".." +
               std::to_string(r.last);
    }
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(HookTest, ListenersHearEachChangeAfterTheBracket) {
    Recorder recorder;
    undo->addListener(&recorder);
    TV5_appendItems(root(), tidA, 3);
    TV5_setValue(at(root(), tidA, 0), vidLong, &number, 4);
    TV5_changeTid(at(root(), tidA, 1), tidB);
    handler.macro.undo();
    handler.macro.redo();
    const std::vector<std::string> expected = {
        "inserted 109 5..7", "value 10000", "tid 109",           "before undo", "after undo", "tid 105",
        "before undo",       "after undo",  "value 10000",       "before undo", "after undo", "removed 109 5..7",
        "before redo",       "after redo",  "inserted 109 5..7", "before redo", "after redo", "value 10000",
        "before redo",       "after redo",  "tid 109",
    };
    EXPECT_EQ(recorder.heard, expected);
    undo->removeListener(&recorder);
}

TEST(StoreUndoHookRandomEdits, UndoAllAndRedoAllGiveTheFirstAndLastBytes) {
    const TV5_TID tids[] = {tidA, tidB, tidC};
    const TV5_VID vids[] = {vidText, vidShort, vidLong, vidDouble};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        HookedStore store;
        checkRandomEdits(store.history, store.session.handle(), 60, [&] {
            TV5_ITEM item = randomItem(store.root(), random);
            const TV5_TID tid = tids[random() % 3];
            const TV5_VID vid = vids[random() % 4];
            const uint64_t value = random();
            const std::string text = "t" + std::to_string(random() % 4);
            const auto data = tavolin5::StreamDescriptor::memory(block, random() % 12 + 1);
            const unsigned kind = random() % 14;
            switch (kind) {
                case 0:
                    TV5_setValue(item, vid, &value, vid == vidText ? 3 : TV5_vidSize(vid, nullptr));
                    break;
                case 1:
                    TV5_deleteValue(item, vid);
                    break;
                case 2:
                    TV5_setUtf8(item, vidText, text.c_str());
                    break;
                case 3:
                    TV5_insertData(item, &data, 0);
                    break;
                case 4:
                    TV5_allocData(item, random() % 9);
                    break;
                case 5:
                    TV5_appendItems(item, tid, random() % 3 + 1);
                    break;
                case 6:
                    TV5_deleteItem(item);
                    break;
                case 7:
                    TV5_deleteItems(item, tid);
                    break;
                case 8:
                    TV5_moveItem(item, random() % 4);
                    break;
                case 9:
                    TV5_copyItem(randomItem(store.root(), random), item);
                    break;
                case 10:
                    TV5_copyContents(randomItem(store.root(), random), item);
                    break;
                case 11:
                    TV5_copyValues(randomItem(store.root(), random), item);
                    break;
                case 12:
                    TV5_changeTid(item, tid);
                    break;
                default:
                    TV5_createReference(item, static_cast<uint16_t>(random() % 2), vidShort,
                                        randomItem(store.root(), random));
                    break;
            }
            return kind;
        });
    }
}

}  // namespace tavolin5
