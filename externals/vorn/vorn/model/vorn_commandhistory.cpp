#include "vorn/model/vorn_commandhistory.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

namespace vorn {

// Opens a listener scope and closes it on every path.
class CommandHistory::NotifyScope {
public:
    explicit NotifyScope(CommandHistory& history) : history_(history) { history_.beginNotifyScope(); }
    NotifyScope(const NotifyScope&) = delete;
    NotifyScope& operator=(const NotifyScope&) = delete;
    ~NotifyScope() { history_.endNotifyScope(); }

private:
    CommandHistory& history_;
};

CommandHistory::CommandHistory() : initialStateText_(tr("Original State")) {}

CommandHistory::~CommandHistory() {
    clear();
    macros_.clear();
    destroyEntriesFrom(0);
}

String CommandHistory::text(const ModelIndex& index, int role) const {
    if (role != ValueRole::DisplayText && role != ValueRole::ToolTip) {
        return String();
    }
    const int row = index.row();
    if (row <= 0) {
        return initialStateText_;
    }
    if (static_cast<std::size_t>(row) <= entries_.size()) {
        const Command* command = entries_[static_cast<std::size_t>(row) - 1].command.get();
        return command != nullptr ? command->text() : String();
    }
    return String();
}

int CommandHistory::rowCount(const ModelIndex&) const {
    return static_cast<int>(entries_.size()) + 1;
}

ModelFlags CommandHistory::flags(const ModelIndex&) const {
    return ModelFlag::Enabled | ModelFlag::Selectable;
}

template <class Visit>
void CommandHistory::walkListeners(Visit visit) {
    const bool outermost = !iteratingListeners_;
    iteratingListeners_ = true;
    struct Restore {
        CommandHistory& self;
        bool outermost;
        ~Restore() {
            self.iteratingListeners_ = !outermost;
            if (outermost) {
                std::erase(self.listeners_, nullptr);
            }
        }
    } restore{*this, outermost};
    // Listeners added during the walk are reached too; removed ones are nulled.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (UndoHandlerListener* listener = listeners_[i]) {
            visit(*listener);
        }
    }
}

void CommandHistory::addListener(UndoHandlerListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void CommandHistory::removeListener(UndoHandlerListener* listener) {
    if (iteratingListeners_) {
        std::replace(listeners_.begin(), listeners_.end(), listener, static_cast<UndoHandlerListener*>(nullptr));
    } else {
        std::erase(listeners_, listener);
    }
}

void CommandHistory::beginNotifyScope() {
    if (++notifyDepth_ == 1) {
        walkListeners([](UndoHandlerListener& l) { l.undoNotifyBegin(); });
    }
}

void CommandHistory::endNotifyScope() {
    if (notifyDepth_ == 0) {
        throw InternalException("Mismatched vorn::CommandHistory beginNotifyScope/endNotifyScope");
    }
    if (--notifyDepth_ == 0) {
        walkListeners([](UndoHandlerListener& l) { l.undoNotifyEnd(); });
    }
}

void CommandHistory::refreshModel() {
    const bool old = notifyingModel_;
    notifyingModel_ = true;
    struct Restore {
        bool& flag;
        bool old;
        ~Restore() { flag = old; }
    } restore{notifyingModel_, old};
    notifyAllChanged();
}

void CommandHistory::emitPositionChanged() {
    positionChanged_.emit(ModelSelection(currentIndex()));
}

ModelIndex CommandHistory::currentIndex() const {
    return ModelIndex(static_cast<std::int32_t>(position_), INT_MAX);
}

void CommandHistory::destroyEntriesFrom(std::size_t first) {
    while (entries_.size() > first) {
        entries_.pop_back();
    }
}

bool CommandHistory::clear() {
    destroyEntriesFrom(0);
    position_ = 0;
    baseSerial_ = lastSerial_;
    refreshModel();
    emitPositionChanged();
    return true;
}

bool CommandHistory::refuseWhileExecuting(const char* message) const {
    if (!executing_) {
        return false;
    }
    if (failWhileExecuting_) {
        throw std::domain_error(message);
    }
    return true;
}

void CommandHistory::addCommand(std::unique_ptr<Command> command) {
    if (refuseWhileExecuting("Cannot add undo command whilst executing commands")) {
        return;
    }
    if (!macros_.empty()) {
        macros_.back()->append(std::move(command));
        return;
    }
    if (position_ > 0 && entries_[position_ - 1].command == nullptr) {
        // The reopened prior macro comes back to its own entry and serial.
        entries_[position_ - 1].command = std::move(command);
        return;
    }
    discardRedo();
    entries_.push_back({std::move(command), ++lastSerial_});
    ++position_;
    refreshModel();
    emitPositionChanged();
}

MacroCommand* CommandHistory::beginUndoMacro(std::unique_ptr<MacroCommand>&& macro) {
    if (refuseWhileExecuting("Cannot begin undo macro whilst executing commands")) {
        return nullptr;
    }
    const bool present =
        std::any_of(macros_.begin(), macros_.end(), [&macro](const auto& open) { return open.get() == macro.get(); });
    if (present) {
        throw std::domain_error("Macro is already in macros vector");
    }
    macros_.push_back(std::move(macro));
    return macros_.back().get();
}

MacroCommand* CommandHistory::beginUndoMacro(const String& name) {
    auto macro = std::make_unique<MacroCommand>(name);
    return beginUndoMacro(std::move(macro));
}

void CommandHistory::endUndoMacro() {
    if (refuseWhileExecuting("Cannot end undo macro whilst executing commands")) {
        return;
    }
    if (!macros_.empty()) {
        std::unique_ptr<MacroCommand> macro = std::move(macros_.back());
        macros_.pop_back();
        if (macro->childCount() != 0) {
            macro->compact();
            if (macros_.empty()) {
                addCommand(std::move(macro));
            } else {
                const bool present = std::any_of(macros_.begin(), macros_.end(),
                                                 [&macro](const auto& open) { return open.get() == macro.get(); });
                if (present) {
                    (void)macro.release();  // still owned by the stack
                    throw std::domain_error("Macro is already in macros vector (2)");
                }
                macros_.back()->append(std::move(macro));
            }
        }
    }
    notifyAllChanged();
}

void CommandHistory::endUndoMacro(const String& name) {
    if (executing_) {
        return;
    }
    if (!macros_.empty()) {
        macros_.back()->setName(name);
    }
    endUndoMacro();
}

bool CommandHistory::openPriorUndoMacro() {
    if (refuseWhileExecuting("Cannot openPriorUndoMacro whilst executing commands")) {
        return false;
    }
    if (!macros_.empty() || position_ == 0) {
        return false;
    }
    Entry& entry = entries_[position_ - 1];
    if (dynamic_cast<MacroCommand*>(entry.command.get()) == nullptr) {
        return false;
    }
    macros_.emplace_back(static_cast<MacroCommand*>(entry.command.release()));
    return true;
}

void CommandHistory::step(bool forward) {
    if (!macros_.empty()) {
        return;
    }
    NotifyScope scope(*this);
    if (forward ? position_ >= entries_.size() : position_ == 0) {
        return;
    }
    const std::uint32_t index = forward ? position_ : position_ - 1;
    position_ = forward ? position_ + 1 : position_ - 1;
    const bool wasExecuting = executing_;
    executing_ = true;
    try {
        Command& command = *entries_[index].command;
        forward ? command.redo() : command.undo();
    } catch (...) {
        executing_ = wasExecuting;
        // The document is somewhere between two recorded states now; no step
        // of this history can be trusted to apply to it any more.
        logging::log(logging::Error, "An undo or redo step failed; the undo history was cleared");
        clear();
        throw;
    }
    executing_ = wasExecuting;
    refreshModel();
    emitPositionChanged();
}

void CommandHistory::undo() {
    step(false);
}

void CommandHistory::redo() {
    step(true);
}

void CommandHistory::setPosition(std::uint32_t position) {
    if (notifyingModel_ || position == position_) {
        return;
    }
    if (!macros_.empty()) {
        throw Exception(tr("Undo Macro not closed: %1").arg(macros_.back()->text()));
    }
    position = std::min<std::uint32_t>(position, static_cast<std::uint32_t>(entries_.size()));
    NotifyScope scope(*this);
    while (position_ < position) {
        redo();
    }
    while (position_ > position) {
        undo();
    }
}

void CommandHistory::discardRedo() {
    if (entries_.size() > position_) {
        NotifyScope scope(*this);
        destroyEntriesFrom(position_);
    }
}

void CommandHistory::combineUndo(std::uint32_t start, const String& name) {
    if (start >= position_) {
        throw InternalException("CommandHistory::combineUndo: invalid index");
    }
    {
        NotifyScope scope(*this);
        discardRedo();
        auto macro = std::make_unique<MacroCommand>(name);
        for (std::uint32_t i = start; i < position_; ++i) {
            macro->append(std::move(entries_[i].command));
        }
        MacroCommand* combined = macro.get();
        entries_[start].command = std::move(macro);
        position_ = start + 1;
        destroyEntriesFrom(position_);
        combined->compact();
    }
    notifyAllChanged();
    emitPositionChanged();
}

std::uint64_t CommandHistory::currentStateId() const {
    return position_ == 0 ? baseSerial_ : entries_[position_ - 1].serial;
}

void CommandHistory::setInitialStateText(const String& text) {
    initialStateText_ = text;
    notifyAllChanged();
}

void CommandHistory::selectPosition(const ModelSelection& selection) {
    if (!selection.isEmpty()) {
        setPosition(static_cast<std::uint32_t>(selection.at(0).row()));
    }
}

}  // namespace vorn
