#pragma once

#include <cstdint>
#include <memory>

#include "vorn/model/vorn_command.h"

namespace vorn {

// Told when the outermost notification scope of an undo handler begins and
// ends, so a document can bracket its own change notifications.
class UndoHandlerListener {
public:
    virtual ~UndoHandlerListener() = default;
    virtual void undoNotifyBegin() = 0;
    virtual void undoNotifyEnd() = 0;
};

// Where changes are recorded after they were made. Commands and macros handed
// over belong to the handler from then on.
class UndoHandler {
public:
    virtual ~UndoHandler() = default;

    virtual void addListener(UndoHandlerListener* listener) = 0;
    virtual void removeListener(UndoHandlerListener* listener) = 0;
    virtual bool clear() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void addCommand(std::unique_ptr<Command> command) = 0;
    // Takes the macro only when it answers it; on null it stays with the caller.
    virtual MacroCommand* beginUndoMacro(std::unique_ptr<MacroCommand>&& macro) = 0;
    virtual MacroCommand* beginUndoMacro(const String& name) = 0;
    virtual void endUndoMacro(const String& name) = 0;
    virtual void endUndoMacro() = 0;
    virtual bool isUndoMacroActive() const = 0;
    virtual bool isExecuting() const = 0;
    virtual bool openPriorUndoMacro();
    virtual void setPosition(std::uint32_t position);
    virtual std::uint32_t position() const;
    virtual void discardRedo() = 0;
    virtual void combineUndo(std::uint32_t start, const String& name);
    virtual std::uint64_t currentStateId() const = 0;
};

// Ends the undo macro opened on a handler when the scope ends, also on
// unwinding; made just after the macro was begun. Without a handler it does
// nothing.
class UndoMacroGuard {
public:
    explicit UndoMacroGuard(UndoHandler* handler) noexcept : handler_(handler) {}
    ~UndoMacroGuard() {
        if (handler_ != nullptr) {
            handler_->endUndoMacro();
        }
    }
    UndoMacroGuard(const UndoMacroGuard&) = delete;
    UndoMacroGuard& operator=(const UndoMacroGuard&) = delete;

private:
    UndoHandler* handler_;
};

}  // namespace vorn
