#include "vorn/model/vorn_undohandler.h"

#include "vorn/base/vorn_exception.h"

namespace vorn {

namespace {
[[noreturn]] void unsupported() {
    throw InternalException("UndoHandler: Unsupported operation");
}
}  // namespace

bool UndoHandler::openPriorUndoMacro() {
    return false;
}

void UndoHandler::setPosition(std::uint32_t) {
    unsupported();
}

std::uint32_t UndoHandler::position() const {
    return 0;
}

void UndoHandler::combineUndo(std::uint32_t, const String&) {
    unsupported();
}

}  // namespace vorn
