#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/model/vorn_commandhistory.h"

namespace {

// The document: a list of values that the commands change. Each command has
// already been applied when it is recorded, as in the designer.
struct Document {
    std::vector<std::string> values;
    std::vector<std::string> log;
};

class SetCommand : public vorn::Command {
public:
    SetCommand(Document& doc, std::string value, int mergeKey = 0)
        : doc_(doc), value_(std::move(value)), key_(mergeKey) {
        doc_.values.push_back(value_);
    }
    void redo() override {
        if (failOnRedo) {
            throw std::runtime_error("redo failed");
        }
        doc_.values.push_back(value_);
    }
    void undo() override {
        if (failOnUndo) {
            throw std::runtime_error("undo failed");
        }
        doc_.values.pop_back();
    }
    bool mergeWith(const vorn::Command& earlier) override {
        auto* other = dynamic_cast<const SetCommand*>(&earlier);
        return key_ != 0 && other != nullptr && other->key_ == key_;
    }
    vorn::String text() const override { return vorn::String(value_.c_str()); }
    bool failOnUndo = false;
    bool failOnRedo = false;

private:
    Document& doc_;
    std::string value_;
    int key_;
};

struct RecordingListener : vorn::UndoHandlerListener {
    explicit RecordingListener(std::vector<std::string>& log) : log(log) {}
    void undoNotifyBegin() override {
        log.push_back("begin");
        if (onBegin) {
            onBegin();
        }
    }
    void undoNotifyEnd() override { log.push_back("end"); }
    std::vector<std::string>& log;
    std::function<void()> onBegin;
};

struct HistoryScene {
    Document doc;
    std::vector<std::string> events;  // "changed", "position N"
    vorn::CommandHistory history;

    HistoryScene() {
        history.changed().connect([this] { events.push_back("changed"); });
        history.positionChanged().connect(
            [this](const vorn::ModelSelection& s) { events.push_back("position " + std::to_string(s.at(0).row())); });
    }
    SetCommand* add(const char* value, int key = 0) {
        auto command = std::make_unique<SetCommand>(doc, value, key);
        SetCommand* raw = command.get();
        history.addCommand(std::move(command));
        return raw;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (int r = 0; r < history.rowCount(vorn::ModelIndex()); ++r) {
            texts.push_back(vorn::toUtf8(history.text(vorn::ModelIndex(r, 0), vorn::ValueRole::DisplayText)));
        }
        return texts;
    }
};

struct HistoryFixture : ::testing::Test, HistoryScene {};

}  // namespace

TEST_F(HistoryFixture, NewHistoryHasOnlyTheOriginalState) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"Original State"}));
    EXPECT_EQ(history.position(), 0u);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.currentStateId(), 0u);
    EXPECT_EQ(history.flags(vorn::ModelIndex(0, 0)), 5u);
    EXPECT_TRUE(history.text(vorn::ModelIndex(0, 0), vorn::ValueRole::Value).isEmpty());
}

TEST_F(HistoryFixture, UndoRedoMoveThePositionAndTheDocument) {
    add("a");
    add("b");
    events.clear();
    history.undo();
    EXPECT_EQ(doc.values, (std::vector<std::string>{"a"}));
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "position 1"}));
    history.redo();
    EXPECT_EQ(doc.values, (std::vector<std::string>{"a", "b"}));
    history.setPosition(0);
    EXPECT_TRUE(doc.values.empty());
    EXPECT_EQ(history.currentIndex(), vorn::ModelIndex(0, vorn::ModelIndex::wholeRow));
    history.selectPosition(vorn::ModelSelection(vorn::ModelIndex(2, 0)));
    EXPECT_EQ(doc.values, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HistoryFixture, UndoAtStartAndRedoAtEndOnlyNotifyListeners) {
    std::vector<std::string> log;
    RecordingListener listener(log);
    history.addListener(&listener);
    history.addListener(&listener);
    events.clear();
    history.undo();
    history.redo();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(HistoryFixture, UndoWithMacroOpenDoesNothingAtAll) {
    std::vector<std::string> log;
    RecordingListener listener(log);
    history.addListener(&listener);
    add("a");
    history.beginUndoMacro("m");
    events.clear();
    history.undo();
    history.redo();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(events.empty());
    history.setPosition(1);  // the current position: no error either
    EXPECT_THROW(history.setPosition(0), vorn::Exception);
}

// The message names the innermost open macro: its name, or its children's texts.
TEST(CommandHistoryMacro, MovingWithAMacroOpenNamesThatMacro) {
    struct Case {
        std::vector<std::string> macros;  // opened in order; empty: unnamed with one step
        const char* message;
    } const cases[] = {
        {{"m"}, "Undo Macro not closed: m"},
        {{"outer", "inner"}, "Undo Macro not closed: inner"},
        {{"outer", ""}, "Undo Macro not closed: step"},
    };
    for (const Case& c : cases) {
        HistoryScene scene;
        scene.add("a");
        for (const std::string& name : c.macros) {
            scene.history.beginUndoMacro(vorn::String(name.c_str()));
        }
        scene.add("step");
        try {
            scene.history.setPosition(0);
            ADD_FAILURE() << c.message;
        } catch (const vorn::Exception& e) {
            EXPECT_EQ(vorn::toUtf8(e.message()), c.message);
        }
        EXPECT_EQ(scene.history.position(), 1u) << c.message;
        EXPECT_EQ(scene.doc.values, (std::vector<std::string>{"a", "step"})) << c.message;
    }
}

TEST_F(HistoryFixture, NewCommandDropsRedoAndTakesAFreshSerial) {
    add("a");
    add("b");
    add("c");
    history.undo();
    history.undo();
    add("d");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Original State", "a", "d"}));
    EXPECT_EQ(history.currentStateId(), 4u);
    EXPECT_FALSE(history.canRedo());
}

TEST_F(HistoryFixture, StateSerials) {
    struct Case {
        const char* name;
        std::function<void(HistoryScene&)> act;
        std::uint64_t stateId;
    };
    const std::vector<Case> cases{
        {"two steps", [](HistoryScene& f) { f.add("a"), f.add("b"); }, 2},
        {"undo returns to the earlier serial", [](HistoryScene& f) { f.add("a"), f.add("b"), f.history.undo(); }, 1},
        {"undo to the start is the base serial", [](HistoryScene& f) { f.add("a"), f.history.undo(); }, 0},
        {"clear keeps the last serial",
         [](HistoryScene& f) { f.add("a"), f.add("b"), f.history.undo(), f.history.clear(); }, 2},
        {"step after clear", [](HistoryScene& f) { f.add("a"), f.history.clear(), f.add("b"); }, 2},
        {"combine keeps the first entry's serial",
         [](HistoryScene& f) { f.add("a"), f.add("b"), f.add("c"), f.history.combineUndo(1, "bc"); }, 2},
        {"empty macro adds nothing",
         [](HistoryScene& f) { f.add("a"), f.history.beginUndoMacro("m"), f.history.endUndoMacro(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryScene f;
        c.act(f);
        EXPECT_EQ(f.history.currentStateId(), c.stateId);
    }
}

TEST_F(HistoryFixture, MacrosFlattenMergeAndNameThemselves) {
    struct Case {
        const char* name;
        std::function<void(HistoryScene&)> act;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {"named macro is one row",
         [](HistoryScene& f) {
             f.history.beginUndoMacro("Move");
             f.add("a"), f.add("b");
             f.history.endUndoMacro();
         },
         {"Original State", "Move"}},
        {"unnamed macro of three children",
         [](HistoryScene& f) {
             f.history.beginUndoMacro(vorn::String());
             f.add("a"), f.add("b"), f.add("c");
             f.history.endUndoMacro();
         },
         {"Original State", "a, b, ..."}},
        {"end with a name renames",
         [](HistoryScene& f) {
             f.history.beginUndoMacro("x");
             f.add("a");
             f.history.endUndoMacro("Renamed");
         },
         {"Original State", "Renamed"}},
        {"nested unnamed macros flatten into the outer, which takes the first text",
         [](HistoryScene& f) {
             f.history.beginUndoMacro(vorn::String());
             f.history.beginUndoMacro("inner");
             f.add("a"), f.add("b");
             f.history.endUndoMacro();
             f.add("c");
             f.history.endUndoMacro();
         },
         {"Original State", "inner"}},
        {"merging neighbours leave the later",
         [](HistoryScene& f) {
             f.history.beginUndoMacro(vorn::String());
             f.add("x1", 7), f.add("x2", 7);
             f.history.endUndoMacro();
         },
         {"Original State", "x2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryScene f;
        c.act(f);
        EXPECT_EQ(f.rows(), c.rows);
    }
}

TEST_F(HistoryFixture, MacroUndoAndRedoAsOneStep) {
    history.beginUndoMacro("m");
    add("a");
    add("b");
    history.endUndoMacro();
    history.undo();
    EXPECT_TRUE(doc.values.empty());
    history.redo();
    EXPECT_EQ(doc.values, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HistoryFixture, OpenPriorUndoMacroExtendsTheLastStepSilently) {
    EXPECT_FALSE(history.openPriorUndoMacro());  // position 0
    add("plain");
    EXPECT_FALSE(history.openPriorUndoMacro());  // not a macro
    history.beginUndoMacro("Edit");
    add("a");
    history.endUndoMacro();
    add("redo-me");
    history.undo();
    const auto id = history.currentStateId();
    events.clear();
    ASSERT_TRUE(history.openPriorUndoMacro());
    EXPECT_FALSE(history.openPriorUndoMacro());  // a macro is open
    add("b");
    history.endUndoMacro();
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Original State", "plain", "Edit", "redo-me"}));
    EXPECT_EQ(history.currentStateId(), id);
    history.undo();
    EXPECT_EQ(doc.values, (std::vector<std::string>{"plain"}));
}

TEST_F(HistoryFixture, CombineUndo) {
    for (const char* v : {"a", "b", "c", "d", "e"}) {
        add(v);
    }
    history.undo();
    history.undo();
    EXPECT_THROW(history.combineUndo(3, "x"), vorn::InternalException);
    events.clear();
    history.combineUndo(0, "All");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Original State", "All"}));
    EXPECT_EQ(history.position(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "position 1"}));
    history.undo();
    EXPECT_TRUE(doc.values.empty());
}

TEST_F(HistoryFixture, RefusedWhileExecuting) {
    struct Reentrant : vorn::Command {
        vorn::CommandHistory& h;
        std::vector<std::string>& log;
        Reentrant(vorn::CommandHistory& h, std::vector<std::string>& log) : h(h), log(log) {}
        void redo() override {}
        void undo() override {
            h.addCommand(std::make_unique<Reentrant>(h, log));
            log.push_back(h.beginUndoMacro("m") == nullptr ? "null" : "macro");
            log.push_back(h.openPriorUndoMacro() ? "opened" : "refused");
            h.endUndoMacro();
        }
        vorn::String text() const override { return "r"; }
    };
    std::vector<std::string> log;
    history.addCommand(std::make_unique<Reentrant>(history, log));
    history.undo();
    EXPECT_EQ(log, (std::vector<std::string>{"null", "refused"}));
    EXPECT_EQ(history.entryCount(), 1u);

    history.setFailWhileExecuting(true);
    history.redo();
    EXPECT_THROW(history.undo(), std::domain_error);
}

TEST_F(HistoryFixture, SameMacroTwiceIsRefused) {
    vorn::MacroCommand* macro = history.beginUndoMacro("m");
    std::unique_ptr<vorn::MacroCommand> again(macro);
    EXPECT_THROW(history.beginUndoMacro(std::move(again)), std::domain_error);
    (void)again.release();
}

TEST_F(HistoryFixture, ThrowingCommandClearsTheHistoryAndPropagates) {
    for (bool undoing : {true, false}) {
        SCOPED_TRACE(undoing);
        HistoryScene f;
        std::vector<std::string> log;
        RecordingListener listener(log);
        f.history.addListener(&listener);
        f.add("a");
        SetCommand* b = f.add("b");
        if (undoing) {
            b->failOnUndo = true;
            EXPECT_THROW(f.history.undo(), std::runtime_error);
        } else {
            f.history.undo();
            b->failOnRedo = true;
            EXPECT_THROW(f.history.redo(), std::runtime_error);
        }
        EXPECT_EQ(f.history.entryCount(), 0u);
        EXPECT_EQ(f.history.position(), 0u);
        EXPECT_FALSE(f.history.isExecuting());
        EXPECT_EQ(log.back(), "end");
        EXPECT_EQ(f.events.back(), "position 0");
    }
}

TEST_F(HistoryFixture, ListenerRemovedInsideBeginMissesTheEnd) {
    std::vector<std::string> log;
    RecordingListener first(log);
    RecordingListener second(log);
    first.onBegin = [&] { history.removeListener(&second); };
    history.addListener(&first);
    history.addListener(&second);
    history.undo();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_THROW(history.endNotifyScope(), vorn::InternalException);
}

TEST_F(HistoryFixture, SetPositionIgnoredDuringOwnRefresh) {
    add("a");
    add("b");
    history.changed().connect([this] { history.setPosition(0); });
    history.undo();
    EXPECT_EQ(history.position(), 1u);
}

TEST(UndoHandler, DefaultsOfTheInterface) {
    struct Minimal : vorn::UndoHandler {
        void addListener(vorn::UndoHandlerListener*) override {}
        void removeListener(vorn::UndoHandlerListener*) override {}
        bool clear() override { return true; }
        void undo() override {}
        void redo() override {}
        void addCommand(std::unique_ptr<vorn::Command>) override {}
        vorn::MacroCommand* beginUndoMacro(std::unique_ptr<vorn::MacroCommand>&&) override { return nullptr; }
        vorn::MacroCommand* beginUndoMacro(const vorn::String&) override { return nullptr; }
        void endUndoMacro(const vorn::String&) override {}
        void endUndoMacro() override {}
        bool isUndoMacroActive() const override { return false; }
        bool isExecuting() const override { return false; }
        void discardRedo() override {}
        std::uint64_t currentStateId() const override { return 0; }
    } handler;
    EXPECT_FALSE(handler.openPriorUndoMacro());
    EXPECT_EQ(handler.position(), 0u);
    EXPECT_THROW(handler.setPosition(1), vorn::InternalException);
    EXPECT_THROW(handler.combineUndo(0, "x"), vorn::InternalException);
}
