#include "vorn/model/vorn_command.h"

#include <algorithm>
#include <typeinfo>

namespace vorn {

bool Command::mergeWith(const Command&) {
    return false;
}

MacroCommand::MacroCommand(String name) : name_(std::move(name)) {}

MacroCommand::~MacroCommand() {
    while (!children_.empty()) {
        children_.pop_back();
    }
}

void MacroCommand::redo() {
    for (auto& child : children_) {
        child->redo();
    }
}

void MacroCommand::undo() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        (*it)->undo();
    }
}

bool MacroCommand::mergeWith(const Command& earlier) {
    if (typeid(earlier) != typeid(MacroCommand)) {
        return false;
    }
    // The caller owns the earlier macro and destroys it right after; taking its
    // children is the merge.
    auto& other = const_cast<MacroCommand&>(static_cast<const MacroCommand&>(earlier));
    std::vector<std::unique_ptr<Command>> merged = std::move(other.children_);
    other.children_.clear();
    for (auto& child : children_) {
        merged.push_back(std::move(child));
    }
    children_ = std::move(merged);
    return true;
}

String MacroCommand::text() const {
    if (!name_.isEmpty() || children_.empty()) {
        return name_;
    }
    String result = children_[0]->text();
    if (children_.size() >= 2) {
        result += u", ";
        result += children_[1]->text();
    }
    if (children_.size() >= 3) {
        result += u", ...";
    }
    return result;
}

void MacroCommand::append(std::unique_ptr<Command> command) {
    children_.push_back(std::move(command));
}

void MacroCommand::remove(const Command* command) {
    std::erase_if(children_, [command](const std::unique_ptr<Command>& c) { return c.get() == command; });
}

void MacroCommand::flatten() {
    std::vector<std::unique_ptr<Command>> flat;
    flat.reserve(children_.size());
    for (auto& child : children_) {
        if (name_.isEmpty()) {
            name_ = child->text();
        }
        if (auto* macro = dynamic_cast<MacroCommand*>(child.get())) {
            for (auto& grandChild : macro->children_) {
                flat.push_back(std::move(grandChild));
            }
            macro->children_.clear();
            child.reset();
        } else {
            flat.push_back(std::move(child));
        }
    }
    children_ = std::move(flat);
}

bool MacroCommand::mergePass() {
    bool merged = false;
    std::size_t survivor = children_.size() - 1;
    for (std::size_t i = survivor; i-- > 0;) {
        if (children_[survivor]->mergeWith(*children_[i])) {
            children_[i].reset();
            merged = true;
        } else {
            survivor = i;
        }
    }
    if (merged) {
        std::erase(children_, nullptr);
    }
    return merged;
}

void MacroCommand::compact() {
    while (!children_.empty()) {
        const bool hasMacro = std::any_of(children_.begin(), children_.end(), [](const auto& c) {
            return dynamic_cast<const MacroCommand*>(c.get()) != nullptr;
        });
        if (hasMacro) {
            flatten();
        }
        if (children_.size() <= 1 || !mergePass()) {
            return;
        }
    }
}

}  // namespace vorn
