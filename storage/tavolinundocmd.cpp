#include "storage/tavolinundocmd.h"

#include "storage/tavolin5_session.h"
#include "storage/tavolinerror.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

#include <cstring>
#include <typeinfo>

namespace tavolin5 {

using tavolin5::ValueBytes;
using Kind = TavolinChange::Kind;

TavolinUndoCmd::TavolinUndoCmd(TavolinUndoProxy& proxy)
    : proxy_(proxy), location_(proxy.currentLocation()), snapshot_(proxy.changeCounter()) {}

void TavolinUndoCmd::redo() {
    proxy_.runStep(location_, snapshot_ + 1, [this] { return redoStore(); });
}

void TavolinUndoCmd::undo() {
    proxy_.runStep(location_, snapshot_, [this] { return undoStore(); });
}

bool TavolinUndoCmd::sameTarget(const vorn::Command& earlier) const {
    if (typeid(earlier) != typeid(*this)) {
        return false;
    }
    return sameLocation(static_cast<const TavolinUndoCmd&>(earlier));
}

// ---- values

TavolinUndoCmdInsertValue::TavolinUndoCmdInsertValue(TavolinUndoProxy& proxy, TV5_VID vid, const void* data,
                                                     uint32_t size)
    : TavolinUndoCmd(proxy), vid_(vid) {
    if (data && size != 0) {
        new_.assign(data, size);
    }
}

void TavolinUndoCmdInsertValue::apply() {
    tavolin5::readValueBytes(item(), vid_, old_);
    write(new_);
}

void TavolinUndoCmdInsertValue::write(const ValueBytes& bytes) {
    if (!bytes.present()) {
        TV5_deleteValue(item(), vid_);
    } else if (tavolin5::writeValueBytes(item(), vid_, bytes) != 0) {
        throw TavolinError(session(), "TavolinUndoCmdInsertValue: failed");
    }
}

TavolinChange TavolinUndoCmdInsertValue::redoStore() {
    write(new_);
    return valueChanged(vid_);
}

TavolinChange TavolinUndoCmdInsertValue::undoStore() {
    write(old_);
    return valueChanged(vid_);
}

bool TavolinUndoCmdInsertValue::mergeWith(const vorn::Command& earlier) {
    // Only a plain write is absorbed: a set after a deletion stays two steps.
    if (typeid(earlier) != typeid(TavolinUndoCmdInsertValue)) {
        return false;
    }
    const auto& other = static_cast<const TavolinUndoCmdInsertValue&>(earlier);
    if (other.vid_ != vid_ || !sameLocation(other)) {
        return false;
    }
    old_.assign(other.old_);
    return true;
}

vorn::String TavolinUndoCmdInsertValue::text() const {
    return vorn::tr("Set Value (%0)").arg(vid_);
}

TavolinUndoCmdDeleteValue::TavolinUndoCmdDeleteValue(TavolinUndoProxy& proxy, TV5_VID vid)
    : TavolinUndoCmdInsertValue(proxy, vid, nullptr, 0) {}

vorn::String TavolinUndoCmdDeleteValue::text() const {
    return vorn::tr("Delete Value (%0)").arg(vid());
}

// ---- texts

TavolinUndoCmdInsertString::TavolinUndoCmdInsertString(TavolinUndoProxy& proxy, TV5_VID vid)
    : TavolinUndoCmd(proxy), vid_(vid) {}

void TavolinUndoCmdInsertString::apply() {
    if (value_.write(item(), vid_, [this] { return writeText(); }) != 0) {
        throw TavolinError(session(), "TavolinUndoCmdInsertString: failed");
    }
}

void TavolinUndoCmdInsertString::swap() {
    // Bytes that were stored before are stored again; only the first write can fail.
    value_.swap(item(), vid_);
}

TavolinChange TavolinUndoCmdInsertString::redoStore() {
    swap();
    return valueChanged(vid_);
}

TavolinChange TavolinUndoCmdInsertString::undoStore() {
    // The kept bytes are empty when the value did not exist: the swap deletes it.
    swap();
    return valueChanged(vid_);
}

bool TavolinUndoCmdInsertString::mergeWith(const vorn::Command& earlier) {
    if (!sameTarget(earlier)) {
        return false;
    }
    const auto& other = static_cast<const TavolinUndoCmdInsertString&>(earlier);
    if (other.vid_ != vid_) {
        return false;
    }
    value_.takeKept(other.value_);
    return true;
}

vorn::String TavolinUndoCmdInsertString::text() const {
    return vorn::tr("Insert String");
}

TavolinUndoCmdInsertStringUTF16::TavolinUndoCmdInsertStringUTF16(TavolinUndoProxy& proxy, TV5_VID vid,
                                                                 const char16_t* text)
    : TavolinUndoCmdInsertString(proxy, vid), text_(text ? text : u"") {}

int32_t TavolinUndoCmdInsertStringUTF16::writeText() {
    return TV5_setUtf16(item(), vid(), reinterpret_cast<const uint16_t*>(text_.c_str()));
}

TavolinUndoCmdInsertStringUTF8::TavolinUndoCmdInsertStringUTF8(TavolinUndoProxy& proxy, TV5_VID vid, const char* text)
    : TavolinUndoCmdInsertString(proxy, vid), text_(text ? text : "") {}

int32_t TavolinUndoCmdInsertStringUTF8::writeText() {
    return TV5_setUtf8(item(), vid(), text_.c_str());
}

TavolinUndoCmdInsertStringRaw::TavolinUndoCmdInsertStringRaw(TavolinUndoProxy& proxy, TV5_VID vid, const char* text)
    : TavolinUndoCmdInsertString(proxy, vid), text_(text ? text : "") {}

int32_t TavolinUndoCmdInsertStringRaw::writeText() {
    return TV5_setValue(item(), vid(), text_.c_str(), 0);
}

// ---- data block

TavolinUndoCmdInsertData::TavolinUndoCmdInsertData(TavolinUndoProxy& proxy, uint32_t size, const void* data)
    : TavolinUndoCmd(proxy), size_(data ? size : 0) {
    if (size_ != 0) {
        inserted_.assign(data, size_);
    }
}

void TavolinUndoCmdInsertData::swap() {
    tavolin5::swapData(item(), block_);
}

void TavolinUndoCmdInsertData::apply() {
    tavolin5::snapshotData(item(), block_);
    if (tavolin5::insertData(item(), inserted_.data(), size_) != 0 && size_ != 0) {
        throw TavolinError(session(), "TavolinUndoCmdInsertData: failed");
    }
    inserted_.clear();
}

TavolinChange TavolinUndoCmdInsertData::redoStore() {
    swap();
    return valueChanged(TV5_VID_DATA);
}

TavolinChange TavolinUndoCmdInsertData::undoStore() {
    swap();
    return valueChanged(TV5_VID_DATA);
}

vorn::String TavolinUndoCmdInsertData::text() const {
    return vorn::tr("Insert Data (%0 bytes)").arg(size_);
}

// ---- child items

TavolinUndoCmdMoveItem::TavolinUndoCmdMoveItem(TavolinUndoProxy& proxy, TV5_TID tid, uint16_t from, uint16_t to)
    : TavolinUndoCmd(proxy), tid_(tid), from_(from), to_(to) {}

void TavolinUndoCmdMoveItem::move(uint16_t from, uint16_t to) {
    // The library clamps the target index; a move it would clamp could not be
    // undone, so it is refused.
    const uint32_t count = TV5_getItemCount(item(), tid_);
    TV5_ITEM child = from < count ? TV5_getItem(item(), tid_, from) : nullptr;
    if (!child || to >= count) {
        throw TavolinError(
            vorn::tr("Tavolin Error: ") + vorn::tr("No item %0 of type %1 to move to %2").arg(from).arg(tid_).arg(to),
            TV5_E_ARGUMENT);
    }
    if (TV5_moveItem(child, to) != 0) {
        throw TavolinError(session());
    }
}

void TavolinUndoCmdMoveItem::apply() {
    move(from_, to_);
}

TavolinChange TavolinUndoCmdMoveItem::redoStore() {
    move(from_, to_);
    return items(Kind::ItemMoved, tid_, from_, to_);
}

TavolinChange TavolinUndoCmdMoveItem::undoStore() {
    move(to_, from_);
    return items(Kind::ItemMoved, tid_, to_, from_);
}

vorn::String TavolinUndoCmdMoveItem::text() const {
    return vorn::tr("Move Item (%0) from %1 to %2").arg(tid_).arg(from_).arg(to_);
}

TavolinUndoCmdAppendItem::TavolinUndoCmdAppendItem(TavolinUndoProxy& proxy, TV5_TID tid, uint16_t count)
    : TavolinUndoCmd(proxy), tid_(tid), count_(count) {}

void TavolinUndoCmdAppendItem::apply() {
    if (TV5_appendItems(item(), tid_, count_) != 0) {
        throw TavolinError(session());
    }
}

TavolinChange TavolinUndoCmdAppendItem::redoStore() {
    apply();
    const uint32_t count = TV5_getItemCount(item(), tid_);
    return items(Kind::ItemsInserted, tid_, count - count_, count - 1);
}

TavolinChange TavolinUndoCmdAppendItem::undoStore() {
    const uint32_t count = TV5_getItemCount(item(), tid_);
    if (count < count_) {
        throw vorn::InternalException(vorn::tr("TavolinUndoCmdAppendItem: Unexpected item count for %0").arg(tid_));
    }
    for (uint32_t index = count; index-- > count - count_;) {
        TV5_ITEM child = TV5_getItem(item(), tid_, index);
        if (!child || TV5_deleteItem(child) != 0) {
            vorn::logging::log(vorn::logging::Error, "Could not delete item: ", tid_, ": ", index);
        }
    }
    return items(Kind::ItemsRemoved, tid_, count - count_, count - 1);
}

vorn::String TavolinUndoCmdAppendItem::text() const {
    return vorn::tr("Insert Items (%0)").arg(tid_);
}

void TavolinUndoCmdSerialized::serialize(TV5_ITEM item) {
    tavolin5::LegacySession image;
    if (!TV5_copyItem(item, image.root())) {
        throw TavolinError(image.handle(), "Tavolin failed to save item.");
    }
    const tavolin5::StreamDescriptor measure = tavolin5::StreamDescriptor::memory(nullptr, 0);
    const auto size = static_cast<std::size_t>(TV5_saveSize(image.handle(), &measure));
    if (image_.capacity() < size) {
        image_.reserve(std::max(image_.capacity() * 2, size));
    }
    image_.resize(size);
    const tavolin5::StreamDescriptor target = tavolin5::StreamDescriptor::memory(image_.data(), image_.size());
    if (image.save(target) != 0) {
        throw TavolinError(image.handle(), "Tavolin failed to save item.");
    }
}

TV5_ITEM TavolinUndoCmdSerialized::restore() {
    tavolin5::LegacySession image;
    if (image.open(tavolin5::StreamDescriptor::memory(image_.data(), image_.size())) != 0) {
        throw TavolinError(image.handle(), "Tavolin failed to open buffer.");
    }
    TV5_ITEM saved = TV5_getItem(image.root(), TV5_getTypeListItem(image.root(), 0), 0);
    TV5_ITEM copy = saved ? TV5_copyItem(saved, item()) : nullptr;
    if (!copy) {
        throw TavolinError(session(), "Tavolin failed to open buffer.");
    }
    image_.clear();
    image_.shrink_to_fit();
    return copy;
}

TavolinUndoCmdDeleteItem::TavolinUndoCmdDeleteItem(TavolinUndoProxy& proxy, TV5_TID tid, uint32_t index)
    : TavolinUndoCmdSerialized(proxy, tid), index_(index) {}

void TavolinUndoCmdDeleteItem::apply() {
    redoStore();
}

TavolinChange TavolinUndoCmdDeleteItem::redoStore() {
    TV5_ITEM child = index_ < TV5_getItemCount(item(), tid()) ? TV5_getItem(item(), tid(), index_) : nullptr;
    if (!child) {
        throw TavolinError(
            vorn::tr("Tavolin Error: ") + vorn::tr("No item %0 of type %1 to delete").arg(index_).arg(tid()),
            TV5_E_ARGUMENT);
    }
    serialize(child);
    TV5_GROUP group = TV5_itemParentGroup(child);
    groupIndex_ = TV5_groupItemCount(group) == 1 ? TV5_groupIndex(group) : -1;
    if (TV5_deleteItem(child) != 0) {
        throw TavolinError(session());
    }
    return items(Kind::ItemsRemoved, tid(), index_, index_);
}

TavolinChange TavolinUndoCmdDeleteItem::undoStore() {
    TV5_ITEM child = restore();
    TV5_moveItem(child, index_);
    if (groupIndex_ >= 0) {
        TV5_moveGroupIndex(TV5_itemParentGroup(child), static_cast<uint32_t>(groupIndex_));
    }
    return items(Kind::ItemsInserted, tid(), index_, index_);
}

vorn::String TavolinUndoCmdDeleteItem::text() const {
    return vorn::tr("Delete Item (%0)").arg(tid());
}

TavolinUndoCmdInsertItemFrom::TavolinUndoCmdInsertItemFrom(TavolinUndoProxy& proxy, TV5_ITEM source)
    : TavolinUndoCmdSerialized(proxy, 0), source_(source) {}

void TavolinUndoCmdInsertItemFrom::apply() {
    setTid(TV5_getTid(source_, nullptr));
    TV5_ITEM copy = TV5_copyItem(source_, item());
    if (!copy || TV5_isItemDetached(copy)) {
        throw TavolinError(session());
    }
}

TavolinChange TavolinUndoCmdInsertItemFrom::undoStore() {
    const uint32_t count = TV5_getItemCount(item(), tid());
    TV5_ITEM last = count ? TV5_getItem(item(), tid(), count - 1) : nullptr;
    if (!last) {
        throw TavolinError(session(), "Tavolin failed to open redo buffer.");
    }
    serialize(last);
    TV5_deleteItem(last);
    return items(Kind::ItemsRemoved, tid(), count - 1, count - 1);
}

TavolinChange TavolinUndoCmdInsertItemFrom::redoStore() {
    restore();
    const uint32_t count = TV5_getItemCount(item(), tid());
    return items(Kind::ItemsInserted, tid(), count - 1, count - 1);
}

vorn::String TavolinUndoCmdInsertItemFrom::text() const {
    return vorn::tr("Insert Item (%0)").arg(tid());
}

}  // namespace tavolin5
