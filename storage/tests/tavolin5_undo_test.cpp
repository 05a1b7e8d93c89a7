#include "tavolin5_undo.h"

#include "storetestsupport.h"
#include "tavolin5_session.h"
#include "tavolin5_undocmd.h"
#include "vorn_commandhistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace storetest;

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

    Tavolin5::LegacySession session;
    std::optional<Tavolin5::Undo> undo;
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
    {"UTF-16 text", [](TV5_ITEM r) { TV5_setUtf16(at(r, tidB, 0), vidText, reinterpret_cast<const uint16_t*>(u"x\u00e9")); }},
    {"data allocated", [](TV5_ITEM r) { TV5_allocData(at(r, tidA, 0), 7); }},
    {"data reallocated", [](TV5_ITEM r) { TV5_allocData(at(r, tidB, 0), 70); }},
    {"data inserted",
     [](TV5_ITEM r) {
         const auto source = Tavolin5::StreamDescriptor::memory(block, sizeof block);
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
    {"reference replaced",
     [](TV5_ITEM r) { TV5_createReference(at(r, tidC, 0), rid, vidShort, at(r, tidA, 3)); }},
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
