#include "storage/tavolinundoproxy.h"

#include "storage/tavolinerror.h"
#include "storage/tavolinundocmd.h"
#include "testsupport/storetestsupport.h"
#include "vorn/model/vorn_commandhistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tavolin5 {

using namespace testsupport;

namespace {

class UndoProxyTest : public ::testing::Test {
protected:
    UndoProxyTest() {
        fillStore(proxy.root());
        proxy.setUndoHandler(&history);
    }

    TV5_ITEM root() const { return proxy.root(); }
    TV5_ITEM child(TV5_TID tid, uint32_t index) const { return TV5_getItem(root(), tid, index); }
    std::vector<uint8_t> bytes() const { return savedBytes(proxy.session()); }

    TavolinUndoProxy proxy;
    vorn::CommandHistory history;
};

struct EditCase {
    const char* name;
    std::function<bool(TavolinUndoProxy&, TV5_ITEM root)> edit;
};

TV5_ITEM at(TV5_ITEM root, TV5_TID tid, uint32_t index) {
    return TV5_getItem(root, tid, index);
}

const uint32_t number = 0xCAFEF00D;
const uint16_t one = 1;
const uint8_t bigBlock[40] = {9, 8, 7, 6, 5, 4, 3, 2, 1};

const EditCase editCases[] = {
    {"new small value", [](auto& p, auto r) { return p.insertValue(at(r, tidA, 1), vidLong, &number, 4); }},
    {"overwritten value", [](auto& p, auto r) { return p.insertValue(at(r, tidB, 0), vidLong, &number, 4); }},
    {"long value", [](auto& p, auto r) { return p.insertValue(r, 1063, bigBlock, sizeof bigBlock); }},
    {"deleted value", [](auto& p, auto r) { return p.deleteValue(at(r, tidA, 3), vidShort); }},
    {"new UTF-16 text", [](auto& p, auto r) { return p.setUtf16(at(r, tidB, 0), vidText, u"B\u00e9"); }},
    {"UTF-16 over a narrow text", [](auto& p, auto r) { return p.setUtf16(at(r, tidA, 0), vidText, u"h\u00e9"); }},
    {"UTF-8 text", [](auto& p, auto r) { return p.setUtf8(at(r, tidC, 1), vidText, "drei"); }},
    {"raw text", [](auto& p, auto r) { return p.setRaw(at(r, tidC, 0), vidText, "vier"); }},
    {"new data block", [](auto& p, auto r) { return p.insertData(at(r, tidA, 2), sizeof bigBlock, bigBlock); }},
    {"replaced data block", [](auto& p, auto r) { return p.insertData(at(r, tidB, 0), 3, bigBlock); }},
    {"removed data block", [](auto& p, auto r) { return p.insertData(at(r, tidB, 0), 0, nullptr); }},
    {"move forward", [](auto& p, auto r) { return p.moveItem(r, tidA, 0, 4); }},
    {"move back", [](auto& p, auto r) { return p.moveItem(r, tidA, 4, 1); }},
    {"move current item", [](auto& p, auto r) { return p.moveCurrentItem(at(r, tidA, 3), 0); }},
    {"append to a group", [](auto& p, auto r) { return p.appendItem(r, tidA) != nullptr; }},
    {"append a new group", [](auto& p, auto r) { return p.appendItem(at(r, tidB, 0), tidC) != nullptr; }},
    {"delete from the middle", [](auto& p, auto r) { return p.deleteItem(r, tidA, 2); }},
    {"delete a group's only item", [](auto& p, auto r) { return p.deleteItem(r, tidB, 0); }},
    {"delete a subtree", [](auto& p, auto r) { return p.deleteItem(r, tidC, 0); }},
    {"delete all of a middle group", [](auto& p, auto r) { return p.deleteItems(r, tidB); }},
    {"delete all of the first group", [](auto& p, auto r) { return p.deleteItems(r, tidA); }},
    {"copy a subtree", [](auto& p, auto r) { return p.appendCopyOf(at(r, tidB, 0), at(r, tidC, 1)); }},
    {"copy under its own group", [](auto& p, auto r) { return p.appendCopyOf(r, at(r, tidC, 0)); }},
};

}  // namespace

TEST_F(UndoProxyTest, UndoAndRedoOfEveryEditRestoreTheSavedBytes) {
    for (const EditCase& c : editCases) {
        SCOPED_TRACE(c.name);
        TavolinUndoProxy fresh;
        vorn::CommandHistory steps;
        fillStore(fresh.root());
        fresh.setUndoHandler(&steps);
        const std::vector<uint8_t> before = savedBytes(fresh.session());
        const uint64_t counter = fresh.changeCounter();

        ASSERT_TRUE(c.edit(fresh, fresh.root()));
        const std::vector<uint8_t> after = savedBytes(fresh.session());
        const uint64_t changed = fresh.changeCounter();
        ASSERT_NE(before, after);
        ASSERT_EQ(steps.entryCount(), 1u);
        EXPECT_GT(changed, counter);

        for (int round = 0; round < 2; ++round) {
            steps.undo();
            EXPECT_EQ(savedBytes(fresh.session()), before);
            EXPECT_EQ(fresh.changeCounter(), counter);
            steps.redo();
            EXPECT_EQ(savedBytes(fresh.session()), after);
            EXPECT_EQ(fresh.changeCounter(), changed);
        }
    }
}

TEST_F(UndoProxyTest, AnUnchangedValueGivesNoStep) {
    const uint16_t same = 101;
    const uint64_t counter = proxy.changeCounter();
    EXPECT_TRUE(proxy.insertValue(child(tidA, 1), vidShort, &same, 2));
    EXPECT_TRUE(proxy.setRaw(child(tidA, 1), vidText, "g1"));
    EXPECT_TRUE(proxy.moveItem(root(), tidA, 2, 2));
    EXPECT_TRUE(proxy.deleteValue(child(tidA, 1), vidLong));
    EXPECT_EQ(history.entryCount(), 0u);
    EXPECT_EQ(proxy.changeCounter(), counter);
}

TEST_F(UndoProxyTest, FiveWritesOfOneValueBecomeOneCommand) {
    CollectingHandler handler;
    proxy.setUndoHandler(&handler);
    const std::vector<uint8_t> before = bytes();
    for (uint16_t value = 1; value <= 5; ++value) {
        proxy.insertValue(child(tidA, 4), vidShort, &value, 2);
    }
    const std::vector<uint8_t> after = bytes();
    handler.macro.compact();
    ASSERT_EQ(handler.macro.childCount(), 1u);
    EXPECT_EQ(handler.macro.text(), vorn::String("Set Value (1500)"));
    handler.macro.undo();
    EXPECT_EQ(bytes(), before);
    handler.macro.redo();
    EXPECT_EQ(bytes(), after);
}

TEST_F(UndoProxyTest, MergingNeedsTheSameKindValueAndItem) {
    struct Case {
        const char* name;
        std::function<void(TavolinUndoProxy&, TV5_ITEM root)> edits;
        std::size_t commands;
    };
    const Case cases[] = {
        {"set then delete",
         [](auto& p, auto r) {
             p.insertValue(at(r, tidA, 0), vidShort, &one, 2);
             p.deleteValue(at(r, tidA, 0), vidShort);
         },
         1},
        {"delete then set",
         [](auto& p, auto r) {
             p.deleteValue(at(r, tidA, 0), vidShort);
             p.insertValue(at(r, tidA, 0), vidShort, &one, 2);
         },
         2},
        {"delete then delete",
         [](auto& p, auto r) {
             p.deleteValue(at(r, tidA, 0), vidShort);
             p.insertValue(at(r, tidA, 0), vidShort, &one, 2);
             p.deleteValue(at(r, tidA, 0), vidShort);
         },
         2},
        {"other item",
         [](auto& p, auto r) {
             p.insertValue(at(r, tidA, 0), vidShort, &one, 2);
             p.insertValue(at(r, tidA, 1), vidShort, &one, 2);
         },
         2},
        {"other value",
         [](auto& p, auto r) {
             p.insertValue(at(r, tidA, 0), vidShort, &one, 2);
             p.insertValue(at(r, tidA, 0), vidLong, &number, 4);
         },
         2},
        {"texts of one kind",
         [](auto& p, auto r) {
             p.setUtf8(at(r, tidA, 0), vidText, "x");
             p.setUtf8(at(r, tidA, 0), vidText, "y");
             p.setUtf8(at(r, tidA, 0), vidText, "z");
         },
         1},
        {"texts of two kinds",
         [](auto& p, auto r) {
             p.setUtf8(at(r, tidA, 0), vidText, "x");
             p.setUtf16(at(r, tidA, 0), vidText, u"y");
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavolinUndoProxy fresh;
        fillStore(fresh.root());
        CollectingHandler handler;
        fresh.setUndoHandler(&handler);
        const std::vector<uint8_t> before = savedBytes(fresh.session());
        c.edits(fresh, fresh.root());
        const std::vector<uint8_t> after = savedBytes(fresh.session());
        handler.macro.compact();
        EXPECT_EQ(handler.macro.childCount(), c.commands);
        handler.macro.undo();
        EXPECT_EQ(savedBytes(fresh.session()), before);
        handler.macro.redo();
        EXPECT_EQ(savedBytes(fresh.session()), after);
    }
}

TEST_F(UndoProxyTest, TheCounterFollowsUndoAndRedo) {
    const uint64_t start = proxy.changeCounter();
    proxy.insertValue(child(tidA, 0), vidLong, &number, 4);
    proxy.appendItem(root(), tidB);
    EXPECT_EQ(proxy.changeCounter(), start + 2);
    history.undo();
    EXPECT_EQ(proxy.changeCounter(), start + 1);
    history.undo();
    EXPECT_EQ(proxy.changeCounter(), start);
    history.redo();
    EXPECT_EQ(proxy.changeCounter(), start + 1);
}

TEST_F(UndoProxyTest, WithRecordingOffEditsCountButAreNotRecorded) {
    proxy.setRecording(false);
    const uint64_t start = proxy.changeCounter();
    EXPECT_TRUE(proxy.insertValue(child(tidA, 0), vidLong, &number, 4));
    EXPECT_EQ(TV5_getValueSize(child(tidA, 0), vidLong), 4u);
    EXPECT_EQ(proxy.changeCounter(), start + 1);
    EXPECT_EQ(history.entryCount(), 0u);
}

TEST_F(UndoProxyTest, ARefusedItemLeavesTheStoreAndTheCurrentItemAlone) {
    TavolinUndoProxy other;
    fillStore(other.root());
    TV5_ITEM detached = child(tidA, 4);
    TV5_detachItem(detached);
    ASSERT_TRUE(proxy.setCurrentItem(child(tidA, 1)));
    const std::vector<uint8_t> before = bytes();
    const uint64_t counter = proxy.changeCounter();
    for (TV5_ITEM refused : {static_cast<TV5_ITEM>(nullptr), detached, TV5_getItem(other.root(), tidA, 0)}) {
        EXPECT_FALSE(proxy.setCurrentItem(refused));
        EXPECT_FALSE(proxy.insertValue(refused, vidLong, &number, 4));
        EXPECT_FALSE(proxy.setUtf8(refused, vidText, "no"));
        EXPECT_FALSE(proxy.insertData(refused, 3, bigBlock));
        EXPECT_EQ(proxy.appendItem(refused, tidA), nullptr);
        EXPECT_FALSE(proxy.deleteItem(refused, tidA, 0));
        EXPECT_FALSE(proxy.deleteItems(refused, tidA));
        EXPECT_FALSE(proxy.moveItem(refused, tidA, 0, 1));
        EXPECT_FALSE(proxy.appendCopyOf(refused, child(tidB, 0)));
        EXPECT_EQ(proxy.currentItem(), child(tidA, 1));
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(proxy.changeCounter(), counter);
    EXPECT_EQ(history.entryCount(), 0u);
}

TEST_F(UndoProxyTest, AFailedApplyIsNotReportedAsSuccess) {
    const std::string tooLong(300, 'x');
    const uint64_t counter = proxy.changeCounter();
    const std::vector<uint8_t> before = bytes();
    EXPECT_FALSE(proxy.insertValue(child(tidA, 0), vidText, tooLong.c_str(), 300));
    EXPECT_FALSE(proxy.setRaw(child(tidA, 0), vidText, tooLong.c_str()));
    EXPECT_FALSE(proxy.deleteItem(root(), tidA, 5));
    EXPECT_FALSE(proxy.moveItem(root(), tidA, 1, 5));
    EXPECT_FALSE(proxy.moveItem(root(), tidA, 7, 0));
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(proxy.changeCounter(), counter);
    EXPECT_EQ(history.entryCount(), 0u);
}

TEST_F(UndoProxyTest, DeleteItemsIsOneNamedStep) {
    CollectingHandler handler;
    proxy.setUndoHandler(&handler);
    EXPECT_TRUE(proxy.deleteItems(root(), 999));
    EXPECT_TRUE(handler.names.empty());
    EXPECT_TRUE(proxy.deleteItems(root(), tidC));
    ASSERT_EQ(handler.names.size(), 1u);
    EXPECT_EQ(handler.names[0], vorn::String("Delete item blocks (120)"));
    EXPECT_EQ(handler.ended, 1);
    EXPECT_EQ(handler.macro.childCount(), 2u);
    EXPECT_EQ(TV5_getItemCount(root(), tidC), 0u);
}

TEST_F(UndoProxyTest, UndoFailsWhenTheEditedItemIsGone) {
    ASSERT_TRUE(proxy.insertValue(TV5_getItem(child(tidC, 1), tidA, 1), vidLong, &number, 4));
    TV5_deleteItem(child(tidC, 1));
    EXPECT_THROW(history.undo(), TavolinError);
}

namespace {

struct Heard {
    std::string kind;
    TavolinLocationPtr location;
    uint16_t vid;
    TavolinItemRange range;
};

class RecordingListener : public TavolinUndoListener {
public:
    void valueChanged(const TavolinLocationPtr& location, uint16_t vid) override {
        heard.push_back({"value", location, vid, {}});
    }
    void itemsRemoved(const TavolinLocationPtr& parent, const TavolinItemRange& range) override {
        heard.push_back({"removed", parent, 0, range});
    }
    void itemsInserted(const TavolinLocationPtr& parent, const TavolinItemRange& range) override {
        heard.push_back({"inserted", parent, 0, range});
    }
    void itemMoved(const TavolinLocationPtr& parent, const TavolinItemRange& range) override {
        heard.push_back({"moved", parent, 0, range});
    }
    std::vector<Heard> heard;
};

}  // namespace

TEST_F(UndoProxyTest, ListenersHearRedoAndUndoButNotTheFirstApplication) {
    RecordingListener listener;
    proxy.addListener(&listener);
    int before = 0;
    int after = 0;
    proxy.beforeChange().connect([&] { ++before; });
    proxy.afterChange().connect([&] {
        EXPECT_EQ(before, after + 1);
        ++after;
    });

    proxy.deleteItem(root(), tidA, 2);
    proxy.appendItem(root(), tidA);
    proxy.moveItem(root(), tidA, 0, 3);
    proxy.insertValue(child(tidB, 0), vidShort, &number, 2);
    EXPECT_TRUE(listener.heard.empty());
    for (int i = 0; i < 4; ++i) {
        history.undo();
    }
    for (int i = 0; i < 4; ++i) {
        history.redo();
    }
    EXPECT_EQ(before, 8);
    EXPECT_EQ(after, 8);
    ASSERT_EQ(listener.heard.size(), 8u);
    const std::string kinds[] = {"value", "moved", "removed", "inserted", "removed", "inserted", "moved", "value"};
    const TavolinItemRange ranges[] = {{},           {tidA, 3, 0}, {tidA, 4, 4}, {tidA, 2, 2},
                                       {tidA, 2, 2}, {tidA, 4, 4}, {tidA, 0, 3}, {}};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listener.heard[i].kind, kinds[i]);
        EXPECT_EQ(listener.heard[i].range, ranges[i]);
    }
    EXPECT_EQ(listener.heard[0].vid, vidShort);
    EXPECT_EQ(listener.heard[0].location->steps, (ItemPath{{tidB, 0}}));
    EXPECT_EQ(listener.heard[1].location->steps, ItemPath{});
    // Equal paths are one location object.
    EXPECT_EQ(listener.heard[0].location, listener.heard[7].location);
    proxy.removeListener(&listener);
}

TEST(UndoProxyRandomEdits, UndoAllAndRedoAllGiveTheFirstAndLastBytes) {
    const TV5_TID tids[] = {tidA, tidB, tidC};
    const TV5_VID vids[] = {vidText, vidShort, vidLong, vidDouble};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TavolinUndoProxy proxy;
        vorn::CommandHistory history;
        fillStore(proxy.root());
        proxy.setUndoHandler(&history);
        checkRandomEdits(history, proxy.session(), 60, [&] {
            TV5_ITEM item = randomItem(proxy.root(), random);
            const TV5_TID tid = tids[random() % 3];
            const TV5_VID vid = vids[random() % 4];
            const uint32_t count = TV5_getItemCount(item, tid);
            const uint64_t value = random();
            const std::string text = "t" + std::to_string(random() % 4);
            const unsigned kind = random() % 10;
            switch (kind) {
                case 0:
                    proxy.insertValue(item, vid, &value, vid == vidText ? 3 : TV5_vidSize(vid, nullptr));
                    break;
                case 1:
                    proxy.deleteValue(item, vid);
                    break;
                case 2:
                    proxy.setUtf8(item, vidText, text.c_str());
                    break;
                case 3:
                    proxy.setRaw(item, vidText, text.c_str());
                    break;
                case 4:
                    proxy.insertData(item, static_cast<uint32_t>(random() % 12), bigBlock);
                    break;
                case 5:
                    proxy.appendItem(item, tid);
                    break;
                case 6:
                    proxy.deleteItem(item, tid, count ? random() % count : 0);
                    break;
                case 7:
                    proxy.deleteItems(item, tid);
                    break;
                case 8:
                    proxy.moveItem(item, tid, static_cast<uint16_t>(count ? random() % count : 0),
                                   static_cast<uint16_t>(count ? random() % count : 0));
                    break;
                default:
                    proxy.appendCopyOf(item, randomItem(proxy.root(), random));
                    break;
            }
            return kind;
        });
    }
}

TEST_F(UndoProxyTest, OpenMakesTheNewRootCurrent) {
    const std::string path = ::testing::TempDir() + "undo_proxy_open.tv5";
    const vorn::String name = vorn::String::fromUtf8(path.c_str());
    ASSERT_TRUE(proxy.save(name));
    TavolinUndoProxy reopened;
    ASSERT_TRUE(reopened.open(name));
    EXPECT_EQ(reopened.currentItem(), reopened.root());
    EXPECT_EQ(savedBytes(reopened.session()), bytes());
    EXPECT_FALSE(reopened.open(vorn::String::fromUtf8((path + ".missing").c_str())));
    EXPECT_FALSE(reopened.lastErrorString().isEmpty());
    EXPECT_EQ(reopened.currentItem(), reopened.root());
    std::remove(path.c_str());
}

}  // namespace tavolin5
