#include "storage/tavolin5_undo.h"

#include "storage/storeundooff.h"
#include "storage/tavolin5_session.h"
#include "storage/tavolin5_undocmd.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"

namespace tavolin5 {
namespace {

// The library's slots, each passing the call to the hook object.
IUndoHook& hookOf(void* context) {
    return *static_cast<IUndoHook*>(context);
}

TV5_UNDO_HOOK slotsFor(IUndoHook& hook) {
    TV5_UNDO_HOOK slots{};
    slots.context = &hook;
    slots.none = [](void* c) { return hookOf(c).none(); };
    slots.setValue = [](void* c, TV5_ITEM i, TV5_VID v, const void* d, uint32_t s) {
        return hookOf(c).setValue(i, v, d, s);
    };
    slots.setUtf8 = [](void* c, TV5_ITEM i, TV5_VID v, const char* t) { return hookOf(c).setUtf8(i, v, t); };
    slots.setUtf16 = [](void* c, TV5_ITEM i, TV5_VID v, const uint16_t* t) { return hookOf(c).setUtf16(i, v, t); };
    slots.allocData = [](void* c, TV5_ITEM i, uint32_t s) { return hookOf(c).allocData(i, s); };
    slots.insertData = [](void* c, TV5_ITEM i, const TV5_DESCRIPTOR* d, uint32_t f) {
        return hookOf(c).insertData(i, d, f);
    };
    slots.deleteValue = [](void* c, TV5_ITEM i, TV5_VID v) { return hookOf(c).deleteValue(i, v); };
    slots.deleteItem = [](void* c, TV5_ITEM i) { return hookOf(c).deleteItem(i); };
    slots.deleteItems = [](void* c, TV5_ITEM i, TV5_TID t) { return hookOf(c).deleteItems(i, t); };
    slots.moveItem = [](void* c, TV5_ITEM i, uint32_t n) { return hookOf(c).moveItem(i, n); };
    slots.appendItems = [](void* c, TV5_ITEM i, TV5_TID t, uint32_t n) { return hookOf(c).appendItems(i, t, n); };
    slots.copyItem = [](void* c, TV5_ITEM s, TV5_ITEM d) { return hookOf(c).copyItem(s, d); };
    slots.copyContents = [](void* c, TV5_ITEM s, TV5_ITEM d) { return hookOf(c).copyContents(s, d); };
    slots.copyValues = [](void* c, TV5_ITEM s, TV5_ITEM d) { return hookOf(c).copyValues(s, d); };
    slots.copyValue = [](void* c, TV5_VID v, TV5_ITEM s, TV5_ITEM d) { return hookOf(c).copyValue(v, s, d); };
    slots.changeTid = [](void* c, TV5_ITEM i, TV5_TID t) { return hookOf(c).changeTid(i, t); };
    slots.createReference = [](void* c, TV5_ITEM i, uint16_t r, TV5_VID k, TV5_ITEM t) {
        return hookOf(c).createReference(i, r, k, t);
    };
    slots.removeReference = [](void* c, TV5_ITEM i, uint16_t r) { return hookOf(c).removeReference(i, r); };
    slots.writeValue = [](void* c, TV5_ITEM i, TV5_VID v, uint64_t o, const void* d, uint32_t s) {
        return hookOf(c).writeValue(i, v, o, d, s);
    };
    slots.detachItem = [](void* c, TV5_ITEM i) { return hookOf(c).detachItem(i); };
    slots.restoreItem = [](void* c, TV5_ITEM i) { return hookOf(c).restoreItem(i); };
    return slots;
}

}  // namespace

Undo::Undo(Session& session, vorn::UndoHandler* handler) : handler_(handler), session_(&session) {
    const TV5_UNDO_HOOK slots = slotsFor(*this);
    TV5_setUndoHook(session_->handle(), &slots);
}

Undo::~Undo() {
    destroying_ = true;
    TV5_setUndoHook(session_->handle(), nullptr);
}

TV5_SESSION Undo::session() const {
    return session_->handle();
}

bool Undo::isRecording() const {
    return handler_ && TV5_isUndoEnabled(session()) && !handler_->isExecuting();
}

int32_t Undo::record(std::unique_ptr<UndoCmd> command) {
    const int32_t status = command->status();
    if (status == 0 && command->hasEffect()) {
        handler_->addCommand(std::move(command));
    }
    return status;
}

TV5_ITEM Undo::recordCreated(std::unique_ptr<UndoCmd> command) {
    TV5_ITEM created = command->createdItem();
    return record(std::move(command)) == 0 ? created : nullptr;
}

template <class Make, class Direct>
auto Undo::perform(Make make, Direct direct) {
    const bool recording = isRecording();
    StoreUndoOff off(session());
    if constexpr (std::is_same_v<decltype(direct()), TV5_ITEM>) {
        return recording ? recordCreated(make()) : direct();
    } else {
        return recording ? record(make()) : direct();
    }
}

int32_t Undo::none() {
    return 0;
}

int32_t Undo::setValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size) {
    // The library refuses a size without bytes; a command would delete the value instead.
    if (!data && size != 0) {
        return TV5_E_ARGUMENT;
    }
    return perform([&] { return std::make_unique<UndoCmdSetValue>(*this, item, vid, data, size); },
                   [&] { return TV5_setValue(item, vid, data, size); });
}

int32_t Undo::setUtf8(TV5_ITEM item, TV5_VID vid, const char* text) {
    return perform([&] { return std::make_unique<UndoCmdSetUtf8>(*this, item, vid, text); },
                   [&] { return TV5_setUtf8(item, vid, text); });
}

int32_t Undo::setUtf16(TV5_ITEM item, TV5_VID vid, const uint16_t* text) {
    return perform([&] { return std::make_unique<UndoCmdSetUtf16>(*this, item, vid, text); },
                   [&] { return TV5_setUtf16(item, vid, text); });
}

int32_t Undo::allocData(TV5_ITEM item, uint32_t size) {
    return perform([&] { return std::make_unique<UndoCmdAllocData>(*this, item, size); },
                   [&] { return TV5_allocData(item, size); });
}

int32_t Undo::insertData(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags) {
    return perform(
        [&] {
            if (!source || (source->kind & TV5_KIND_MASK) != TV5_KIND_MEMORY || flags != 0) {
                throw vorn::InternalException(
                    vorn::tr("Inserting data from file not supported by tavolin undo system"));
            }
            return std::make_unique<UndoCmdInsertDataBuffer>(
                *this, item, source->length, reinterpret_cast<const void*>(static_cast<uintptr_t>(source->data)));
        },
        [&] { return TV5_insertData(item, source, flags); });
}

int32_t Undo::deleteValue(TV5_ITEM item, TV5_VID vid) {
    return perform([&] { return std::make_unique<UndoCmdDeleteValue>(*this, item, vid); },
                   [&] { return TV5_deleteValue(item, vid); });
}

int32_t Undo::deleteItem(TV5_ITEM item) {
    return perform([&] { return std::make_unique<UndoCmdDeleteItem>(*this, item); },
                   [&] { return TV5_deleteItem(item); });
}

int32_t Undo::deleteItems(TV5_ITEM item, TV5_TID tid) {
    return perform([&] { return std::make_unique<UndoCmdDeleteItems>(*this, item, tid); },
                   [&] { return TV5_deleteItems(item, tid); });
}

int32_t Undo::moveItem(TV5_ITEM item, uint32_t newIndex) {
    return perform([&] { return std::make_unique<UndoCmdMoveItem>(*this, item, newIndex); },
                   [&] { return TV5_moveItem(item, newIndex); });
}

int32_t Undo::appendItems(TV5_ITEM item, TV5_TID tid, uint32_t count) {
    return perform([&] { return std::make_unique<UndoCmdAppendItems>(*this, item, tid, count); },
                   [&] { return TV5_appendItems(item, tid, count); });
}

TV5_ITEM Undo::copyItem(TV5_ITEM source, TV5_ITEM destination) {
    return perform([&] { return std::make_unique<UndoCmdCopyItem>(*this, source, destination); },
                   [&] { return TV5_copyItem(source, destination); });
}

int32_t Undo::copyContents(TV5_ITEM source, TV5_ITEM destination) {
    return perform([&] { return std::make_unique<UndoCmdCopyContents>(*this, source, destination); },
                   [&] { return TV5_copyContents(source, destination); });
}

int32_t Undo::copyValues(TV5_ITEM source, TV5_ITEM destination) {
    return perform([&] { return std::make_unique<UndoCmdCopyValues>(*this, source, destination); },
                   [&] { return TV5_copyValues(source, destination); });
}

int32_t Undo::copyValue(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) {
    return perform([&] { return std::make_unique<UndoCmdCopyValues>(*this, vid, source, destination); },
                   [&] { return TV5_copyValue(vid, source, destination); });
}

int32_t Undo::changeTid(TV5_ITEM item, TV5_TID tid) {
    return perform([&] { return std::make_unique<UndoCmdChangeTid>(*this, item, tid); },
                   [&] { return TV5_changeTid(item, tid); });
}

TV5_ITEM Undo::createReference(TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target) {
    return perform([&] { return std::make_unique<UndoCmdCreateReference>(*this, item, rid, keyVid, target); },
                   [&] { return TV5_createReference(item, rid, keyVid, target); });
}

int32_t Undo::removeReference(TV5_ITEM item, uint16_t rid) {
    return perform([&] { return std::make_unique<UndoCmdRemoveReference>(*this, item, rid); },
                   [&] { return TV5_removeReference(item, rid); });
}

int32_t Undo::writeValue(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size) {
    return perform(
        []() -> std::unique_ptr<UndoCmd> {
            throw vorn::InternalException(vorn::tr("writeValue command not supported by tavolin undo system"));
        },
        [&] { return TV5_writeValue(item, vid, offset, data, size); });
}

int32_t Undo::detachItem(TV5_ITEM item) {
    return perform([&] { return std::make_unique<UndoCmdDetachItem>(*this, item); },
                   [&] { return TV5_detachItem(item); });
}

int32_t Undo::restoreItem(TV5_ITEM item) {
    return perform([&] { return std::make_unique<UndoCmdRestoreItem>(*this, item); },
                   [&] { return TV5_restoreItem(item); });
}

void Undo::notifyValueChanged(TV5_ITEM item, TV5_VID vid) {
    listeners_.notify([&](UndoListener& l) { l.valueChanged(item, vid); });
}

void Undo::notifyItemsRemoved(const ItemRange& range) {
    listeners_.notify([&](UndoListener& l) { l.itemsRemoved(range); });
}

void Undo::notifyItemsInserted(const ItemRange& range) {
    listeners_.notify([&](UndoListener& l) { l.itemsInserted(range); });
}

void Undo::notifyItemMoved(TV5_ITEM item, uint32_t oldIndex) {
    listeners_.notify([&](UndoListener& l) { l.itemMoved(item, oldIndex); });
}

void Undo::notifyTidChanged(TV5_ITEM item, TV5_TID oldTid) {
    listeners_.notify([&](UndoListener& l) { l.tidChanged(item, oldTid); });
}

void Undo::notifyBeforeUndo() {
    listeners_.notify([](UndoListener& l) { l.beforeUndo(); });
}

void Undo::notifyAfterUndo() {
    listeners_.notify([](UndoListener& l) { l.afterUndo(); });
}

void Undo::notifyBeforeRedo() {
    listeners_.notify([](UndoListener& l) { l.beforeRedo(); });
}

void Undo::notifyAfterRedo() {
    listeners_.notify([](UndoListener& l) { l.afterRedo(); });
}

}  // namespace tavolin5
