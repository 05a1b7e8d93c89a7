#pragma once

#include <memory>
#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn {

// One recorded change: it has already been made when the command is recorded,
// so the history only ever undoes and redoes it.
class Command {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    virtual void redo() = 0;
    virtual void undo() = 0;
    // Asked on the later of two neighbouring commands: true means this command
    // has absorbed the earlier one, which the caller then destroys.
    virtual bool mergeWith(const Command& earlier);
    virtual String text() const = 0;
};

// A group of commands that is undone and redone as one step.
class MacroCommand : public Command {
public:
    explicit MacroCommand(String name = String());
    ~MacroCommand() override;

    void redo() override;
    void undo() override;
    // Absorbs an earlier plain macro (not a derived one): its children go
    // before ours and it is left empty.
    bool mergeWith(const Command& earlier) override;
    String text() const override;
    virtual void append(std::unique_ptr<Command> command);
    virtual void remove(const Command* command);

    // Flattens nested macros and collapses runs of commands that merge;
    // runs when the macro is closed.
    void compact();

    const String& name() const { return name_; }
    void setName(String name) { name_ = std::move(name); }
    std::size_t childCount() const { return children_.size(); }
    Command* child(std::size_t i) const { return children_[i].get(); }

private:
    void flatten();
    bool mergePass();

    std::vector<std::unique_ptr<Command>> children_;
    String name_;
};

}  // namespace vorn
