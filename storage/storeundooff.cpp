#include "storage/storeundooff.h"

namespace tavolin5 {

StoreUndoOff::StoreUndoOff(TV5_SESSION session) : session_(session), wasEnabled_(TV5_isUndoEnabled(session) != 0) {
    if (wasEnabled_) {
        TV5_enableUndo(session_, 0);
    }
}

StoreUndoOff::~StoreUndoOff() {
    TV5_enableUndo(session_, wasEnabled_ ? 1 : 0);
}

}  // namespace tavolin5
