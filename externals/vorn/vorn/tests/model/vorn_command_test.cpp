#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vorn/model/vorn_command.h"

namespace {

// A command that records what it does into a shared log; commands of the same
// mergeKey (not 0) absorb each other.
class LogCommand : public vorn::Command {
public:
    LogCommand(std::vector<std::string>& log, std::string name, int mergeKey = 0)
        : log_(log), name_(std::move(name)), mergeKey_(mergeKey) {}
    ~LogCommand() override { log_.push_back("~" + name_); }
    void redo() override { log_.push_back("redo " + name_); }
    void undo() override { log_.push_back("undo " + name_); }
    bool mergeWith(const vorn::Command& earlier) override {
        const auto* other = dynamic_cast<const LogCommand*>(&earlier);
        return mergeKey_ != 0 && other && other->mergeKey_ == mergeKey_;
    }
    vorn::String text() const override { return vorn::String(name_.c_str()); }

private:
    std::vector<std::string>& log_;
    std::string name_;
    int mergeKey_;
};

class DerivedMacro : public vorn::MacroCommand {
public:
    using MacroCommand::MacroCommand;
};

std::vector<std::string> childTexts(const vorn::MacroCommand& macro) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < macro.childCount(); ++i) {
        texts.push_back(vorn::toUtf8(macro.child(i)->text()));
    }
    return texts;
}

struct MacroFixture : ::testing::Test {
    std::vector<std::string> log;
    std::unique_ptr<vorn::Command> cmd(const char* name, int key = 0) {
        return std::make_unique<LogCommand>(log, name, key);
    }
};

}  // namespace

TEST_F(MacroFixture, RedoRunsForwardUndoBackwardDestroyLastFirst) {
    {
        vorn::MacroCommand macro("m");
        macro.append(cmd("a"));
        macro.append(cmd("b"));
        macro.redo();
        macro.undo();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"redo a", "redo b", "undo b", "undo a", "~b", "~a"}));
}

TEST_F(MacroFixture, TextOfUnnamedMacro) {
    struct Case {
        std::vector<const char*> children;
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{{}, "", ""}, Case{{"a"}, "", "a"}, Case{{"a", "b"}, "", "a, b"},
                          Case{{"a", "b", "c"}, "", "a, b, ..."}, Case{{"a", "b"}, "Named", "Named"}}) {
        vorn::MacroCommand macro(c.name);
        for (const char* child : c.children) {
            macro.append(cmd(child));
        }
        EXPECT_EQ(vorn::toUtf8(macro.text()), c.text);
    }
}

TEST_F(MacroFixture, CompactFlattensNestedMacrosAndTakesFirstNonEmptyName) {
    vorn::MacroCommand outer;
    auto inner = std::make_unique<DerivedMacro>();  // unnamed and empty: text ""
    outer.append(std::move(inner));
    auto named = std::make_unique<vorn::MacroCommand>("inner");
    named->append(cmd("x"));
    named->append(cmd("y"));
    outer.append(std::move(named));
    outer.append(cmd("z"));
    outer.compact();
    EXPECT_EQ(vorn::toUtf8(outer.name()), "inner");
    EXPECT_EQ(childTexts(outer), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(MacroFixture, CompactCollapsesMergingRunsIntoTheirLastCommand) {
    struct Case {
        std::vector<std::pair<const char*, int>> children;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases{
        {{{"a1", 1}, {"a2", 1}}, {"a2"}},
        {{{"a1", 1}, {"a2", 1}, {"b", 2}, {"c1", 3}, {"c2", 3}, {"c3", 3}}, {"a2", "b", "c3"}},
        {{{"a1", 1}, {"b", 0}, {"a2", 1}}, {"a1", "b", "a2"}},
        {{{"only", 1}}, {"only"}},
    };
    for (const Case& c : cases) {
        vorn::MacroCommand macro("m");
        for (const auto& [name, key] : c.children) {
            macro.append(cmd(name, key));
        }
        macro.compact();
        EXPECT_EQ(childTexts(macro), c.left);
    }
}

TEST_F(MacroFixture, MergeWithAbsorbsOnlyPlainMacros) {
    vorn::MacroCommand earlier("e");
    earlier.append(cmd("a"));
    vorn::MacroCommand later("l");
    later.append(cmd("b"));
    EXPECT_TRUE(later.mergeWith(earlier));
    EXPECT_EQ(childTexts(later), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(earlier.childCount(), 0u);
    EXPECT_EQ(vorn::toUtf8(later.text()), "l");

    DerivedMacro derived("d");
    derived.append(cmd("c"));
    EXPECT_FALSE(later.mergeWith(derived));
    EXPECT_FALSE(later.mergeWith(*cmd("plain")));
}

TEST_F(MacroFixture, RemoveDestroysEveryMatchingChild) {
    vorn::MacroCommand macro;
    macro.append(cmd("a"));
    macro.append(cmd("b"));
    vorn::Command* a = macro.child(0);
    macro.remove(a);
    EXPECT_EQ(childTexts(macro), (std::vector<std::string>{"b"}));
    EXPECT_EQ(log.back(), "~a");
}
