#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vorn/model/vorn_model.h"
#include "vorn/model/vorn_undohandler.h"

namespace vorn {

// The undo history: recorded steps and the position among them. As a model it
// lists the states: row 0 before the first step, row r after step r-1; the row
// equal to the position is the current state.
class CommandHistory : public Model, public UndoHandler {
public:
    using PositionSignal = Signal<const ModelSelection&>;

    CommandHistory();
    ~CommandHistory() override;

    // Model
    String text(const ModelIndex& index, int role) const override;
    int rowCount(const ModelIndex& parent) const override;
    ModelFlags flags(const ModelIndex& index) const override;

    // UndoHandler
    void addListener(UndoHandlerListener* listener) override;
    void removeListener(UndoHandlerListener* listener) override;
    bool clear() override;
    void undo() override;
    void redo() override;
    void addCommand(std::unique_ptr<Command> command) override;
    MacroCommand* beginUndoMacro(std::unique_ptr<MacroCommand>&& macro) override;
    MacroCommand* beginUndoMacro(const String& name) override;
    void endUndoMacro(const String& name) override;
    void endUndoMacro() override;
    bool isUndoMacroActive() const override { return !macros_.empty(); }
    bool isExecuting() const override { return executing_; }
    bool openPriorUndoMacro() override;
    void setPosition(std::uint32_t position) override;
    std::uint32_t position() const override { return position_; }
    void discardRedo() override;
    void combineUndo(std::uint32_t start, const String& name) override;
    std::uint64_t currentStateId() const override;

    bool canUndo() const { return position_ != 0; }
    bool canRedo() const { return position_ < entries_.size(); }
    ModelIndex currentIndex() const;
    void setInitialStateText(const String& text);
    void selectPosition(const ModelSelection& selection);
    void emitPositionChanged();
    void beginNotifyScope();
    void endNotifyScope();
    void setFailWhileExecuting(bool fail) { failWhileExecuting_ = fail; }
    std::size_t entryCount() const { return entries_.size(); }
    PositionSignal& positionChanged() { return positionChanged_; }

private:
    struct Entry {
        std::unique_ptr<Command> command;
        std::uint64_t serial;
    };
    class NotifyScope;

    // True when the call must be refused because a command is running;
    // throws instead when fail-while-executing is set.
    bool refuseWhileExecuting(const char* message) const;
    void step(bool forward);
    void refreshModel();
    void destroyEntriesFrom(std::size_t first);
    template <class Visit>
    void walkListeners(Visit visit);

    std::vector<Entry> entries_;
    std::uint64_t lastSerial_ = 0;
    std::uint64_t baseSerial_ = 0;
    std::vector<std::unique_ptr<MacroCommand>> macros_;
    std::uint32_t position_ = 0;
    bool executing_ = false;
    bool notifyingModel_ = false;
    bool failWhileExecuting_ = false;
    PositionSignal positionChanged_;
    int notifyDepth_ = 0;
    std::vector<UndoHandlerListener*> listeners_;
    bool iteratingListeners_ = false;
    String initialStateText_;
};

}  // namespace vorn
