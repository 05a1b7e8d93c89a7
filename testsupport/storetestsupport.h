// Stores for the undo tests: a small tree with several groups, and the saved
// bytes of a session for byte-exact comparisons.
#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/tavolin5_streamdescriptor.h"
#include "vorn/model/vorn_commandhistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace testsupport {

inline constexpr TV5_TID tidA = 109;
inline constexpr TV5_TID tidB = 105;
inline constexpr TV5_TID tidC = 120;
inline constexpr TV5_VID vidText = 1002;     // text, up to 255 bytes
inline constexpr TV5_VID vidShort = 1500;    // 2 bytes
inline constexpr TV5_VID vidLong = 10000;    // 4 bytes
inline constexpr TV5_VID vidDouble = 12000;  // 8 bytes

inline std::vector<uint8_t> savedBytes(TV5_SESSION session) {
    const tavolin5::StreamDescriptor measure = tavolin5::StreamDescriptor::memory(nullptr, 0);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(TV5_saveSize(session, &measure)));
    const tavolin5::StreamDescriptor target = tavolin5::StreamDescriptor::memory(bytes.data(), bytes.size());
    TV5_save(session, &target);
    return bytes;
}

inline void setNumber(TV5_ITEM item, TV5_VID vid, uint32_t value) {
    TV5_setValue(item, vid, &value, TV5_vidSize(vid, nullptr));
}

// Root groups in the order A (five items), B (one item), C (two items with
// children); values of several sizes and a data block.
inline void fillStore(TV5_ITEM root) {
    TV5_appendItems(root, tidA, 5);
    TV5_appendItems(root, tidB, 1);
    TV5_appendItems(root, tidC, 2);
    for (uint32_t i = 0; i < 5; ++i) {
        TV5_ITEM item = TV5_getItem(root, tidA, i);
        setNumber(item, vidShort, 100 + i);
        const char name[] = {'g', char('0' + i), 0};
        TV5_setValue(item, vidText, name, 0);
    }
    TV5_ITEM b = TV5_getItem(root, tidB, 0);
    setNumber(b, vidLong, 0x12345678u);
    const uint8_t block[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const tavolin5::StreamDescriptor source = tavolin5::StreamDescriptor::memory(block, sizeof block);
    TV5_insertData(b, &source, 0);
    for (uint32_t i = 0; i < 2; ++i) {
        TV5_ITEM c = TV5_getItem(root, tidC, i);
        TV5_setUtf8(c, vidText, i ? "zwei \xc3\xa4" : "eins");
        TV5_appendItems(c, tidA, 2);
        setNumber(TV5_getItem(c, tidA, 1), vidShort, 7 + i);
    }
}

// A random item of the tree: a few random steps down from the root.
inline TV5_ITEM randomItem(TV5_ITEM root, std::mt19937& random) {
    const TV5_TID tids[] = {tidA, tidB, tidC};
    TV5_ITEM item = root;
    while (random() % 3 != 0) {
        const TV5_TID tid = tids[random() % 3];
        const uint32_t count = TV5_getItemCount(item, tid);
        if (count == 0) {
            break;
        }
        item = TV5_getItem(item, tid, random() % count);
    }
    return item;
}

// Runs random edits (each answering which kind it made) recorded by the
// history. Each recorded step must undo and redo to the exact bytes on its
// own; then undoing everything must give the first bytes and redoing
// everything the last.
inline void checkRandomEdits(vorn::CommandHistory& history, TV5_SESSION session, int steps,
                             const std::function<unsigned()>& edit) {
    const std::vector<uint8_t> first = savedBytes(session);
    for (int step = 0; step < steps; ++step) {
        const std::vector<uint8_t> before = savedBytes(session);
        const std::size_t entries = history.entryCount();
        const unsigned kind = edit();
        if (history.entryCount() > entries) {
            const std::vector<uint8_t> after = savedBytes(session);
            history.undo();
            EXPECT_TRUE(savedBytes(session) == before) << "undo of edit " << kind << " at step " << step;
            history.redo();
            EXPECT_TRUE(savedBytes(session) == after) << "redo of edit " << kind << " at step " << step;
        }
    }
    const std::vector<uint8_t> last = savedBytes(session);
    EXPECT_GT(history.entryCount(), static_cast<std::size_t>(steps / 3));
    while (history.canUndo()) {
        history.undo();
    }
    EXPECT_EQ(savedBytes(session), first);
    while (history.canRedo()) {
        history.redo();
    }
    EXPECT_EQ(savedBytes(session), last);
}

// Collects every command handed over into one macro, as an open undo macro of
// the history would; can pretend to be undoing or redoing.
class CollectingHandler : public vorn::UndoHandler {
public:
    void addListener(vorn::UndoHandlerListener*) override {}
    void removeListener(vorn::UndoHandlerListener*) override {}
    bool clear() override { return true; }
    void undo() override { macro.undo(); }
    void redo() override { macro.redo(); }
    void addCommand(std::unique_ptr<vorn::Command> command) override { macro.append(std::move(command)); }
    vorn::MacroCommand* beginUndoMacro(std::unique_ptr<vorn::MacroCommand>&&) override { return nullptr; }
    vorn::MacroCommand* beginUndoMacro(const vorn::String& name) override {
        names.push_back(name);
        return &macro;
    }
    void endUndoMacro(const vorn::String&) override { ++ended; }
    void endUndoMacro() override { ++ended; }
    bool isUndoMacroActive() const override { return false; }
    bool isExecuting() const override { return executing; }
    void discardRedo() override {}
    std::uint64_t currentStateId() const override { return 0; }

    vorn::MacroCommand macro;
    std::vector<vorn::String> names;
    int ended = 0;
    bool executing = false;
};

}  // namespace testsupport
