#include "storage/tavolin5_undocmd.h"

#include "storage/storeundooff.h"
#include "storage/tavolin5_streamdescriptor.h"
#include "storage/tavolinerror.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

#include <cstring>
#include <typeinfo>

namespace tavolin5 {
namespace {

vorn::String tidLabel(TV5_TID tid) {
    return vorn::String("TID: %0").arg(tid);
}

vorn::String vidLabel(TV5_VID vid) {
    return vorn::String("VID: %0").arg(vid);
}

// The item's position in its group (-1 without one).
int32_t indexOf(TV5_ITEM item) {
    int32_t index = -1;
    TV5_getTid(item, &index);
    return index;
}

ItemRange ownRange(TV5_ITEM item) {
    const int32_t index = indexOf(item);
    return {TV5_itemParentGroup(item), index, index};
}

// The item's reference records of an id, in group order.
std::vector<TV5_ITEM> referenceRecords(TV5_ITEM item, uint16_t rid) {
    std::vector<TV5_ITEM> records;
    const uint32_t count = TV5_getItemCount(item, TV5_TID_REFERENCE);
    for (uint32_t i = 0; i < count; ++i) {
        TV5_ITEM record = TV5_getItem(item, TV5_TID_REFERENCE, i);
        uint16_t id = 0;
        if (TV5_getValue(record, TV5_VID_RID, &id, sizeof id) == sizeof id && id == rid) {
            records.push_back(record);
        }
    }
    return records;
}

// Detaches the items from the last to the first; stops at a failure, putting
// back what it took. The status of the failure.
int32_t detachAll(const std::vector<TV5_ITEM>& items, std::vector<DetachedItem>& detached) {
    detached.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        DetachedItem one;
        const int32_t status = *it ? detachKeepingPlace(*it, one) : TV5_E_NULL_ITEM;
        if (status != 0) {
            for (auto back = detached.rbegin(); back != detached.rend(); ++back) {
                restoreToPlace(*back);
            }
            detached.clear();
            return status;
        }
        detached.push_back(one);
    }
    return 0;
}

void restoreAll(const std::vector<DetachedItem>& detached) {
    for (auto it = detached.rbegin(); it != detached.rend(); ++it) {
        restoreToPlace(*it);
    }
}

}  // namespace

int32_t detachKeepingPlace(TV5_ITEM item, DetachedItem& detached) {
    detached.item = item;
    detached.index = static_cast<uint32_t>(std::max(indexOf(item), 0));
    TV5_GROUP group = TV5_itemParentGroup(item);
    detached.groupIndex = TV5_groupItemCount(group) == 1 ? TV5_groupIndex(group) : -1;
    return TV5_detachItem(item);
}

int32_t restoreToPlace(const DetachedItem& detached) {
    const int32_t status = TV5_restoreItem(detached.item);
    if (status != 0) {
        return status;
    }
    TV5_moveItem(detached.item, detached.index);
    if (detached.groupIndex >= 0) {
        TV5_moveGroupIndex(TV5_itemParentGroup(detached.item), static_cast<uint32_t>(detached.groupIndex));
    }
    return 0;
}

// ---- base

void UndoCmd::redo() {
    step(true);
}

void UndoCmd::undo() {
    step(false);
}

void UndoCmd::step(bool forward) {
    forward ? undo_.notifyBeforeRedo() : undo_.notifyBeforeUndo();
    stepping_ = true;
    struct Reset {
        UndoCmd& command;
        ~Reset() {
            command.stepping_ = false;
            command.pending_.clear();
        }
    } reset{*this};
    {
        StoreUndoOff off(undo_.session());
        forward ? redoStore() : undoStore();
    }
    forward ? undo_.notifyAfterRedo() : undo_.notifyAfterUndo();
    stepping_ = false;
    for (const auto& send : pending_) {
        send();
    }
}

template <class Send>
void UndoCmd::tell(Send send) {
    if (stepping_) {
        pending_.emplace_back(std::move(send));
    } else {
        send();
    }
}

void UndoCmd::setFailedFromSession() {
    const int32_t error = TV5_lastError(undo_.session());
    status_ = error != 0 ? error : 1;
}

void UndoCmd::valueChanged(TV5_ITEM item, TV5_VID vid) {
    tell([this, item, vid] { undo_.notifyValueChanged(item, vid); });
}

void UndoCmd::itemsRemoved(const ItemRange& range) {
    tell([this, range] { undo_.notifyItemsRemoved(range); });
}

void UndoCmd::itemsInserted(const ItemRange& range) {
    tell([this, range] { undo_.notifyItemsInserted(range); });
}

void UndoCmd::itemMoved(TV5_ITEM item, uint32_t oldIndex) {
    tell([this, item, oldIndex] { undo_.notifyItemMoved(item, oldIndex); });
}

void UndoCmd::tidChanged(TV5_ITEM item, TV5_TID oldTid) {
    tell([this, item, oldTid] { undo_.notifyTidChanged(item, oldTid); });
}

// ---- values

UndoCmdSetValue::UndoCmdSetValue(Undo& undo, TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size)
    : UndoCmd(undo, item), vid_(vid) {
    if (data) {
        const bool variable = TV5_isVariableSize(vid) != 0;
        const bool longVariable = TV5_isLongVariableSize(vid) != 0;
        if (variable || longVariable) {
            if (size == 0) {
                size = static_cast<uint32_t>(std::strlen(static_cast<const char*>(data)) + 1);
            }
            size = std::min<uint32_t>(size, variable ? 255 : 65535);
        } else if (vid != TV5_VID_DATA && TV5_vidSize(vid, item) != 0) {
            size = TV5_vidSize(vid, item);
        }
        new_.assign(data, size);
    }
    readValueBytes(item, vid, old_);
    {
        StoreUndoOff off(undo.session());
        setStatus(writeValueBytes(item, vid, new_));
    }
    if (!(old_ == new_)) {
        valueChanged(item, vid);
    }
}

void UndoCmdSetValue::write(const ValueBytes& bytes) {
    writeValueBytes(item(), vid_, bytes);
    valueChanged(item(), vid_);
}

void UndoCmdSetValue::redoStore() {
    write(new_);
}

void UndoCmdSetValue::undoStore() {
    write(old_);
}

bool UndoCmdSetValue::mergeWith(const vorn::Command& earlier) {
    if (typeid(earlier) != typeid(UndoCmdSetValue)) {
        return false;
    }
    const auto& other = static_cast<const UndoCmdSetValue&>(earlier);
    if (other.vid_ != vid_ || !sameTarget(other)) {
        return false;
    }
    old_.assign(other.old_);
    return true;
}

vorn::String UndoCmdSetValue::text() const {
    return vorn::tr("Set Value (%0)").arg(vidLabel(vid_));
}

vorn::String UndoCmdDeleteValue::text() const {
    return vorn::tr("Delete Value (%0)").arg(vidLabel(vid()));
}

void UndoCmdSetStringImpl::redoStore() {
    value_.swap(item(), vid_);
    valueChanged(item(), vid_);
}

void UndoCmdSetStringImpl::undoStore() {
    // The kept bytes are empty when the value did not exist: the swap deletes it.
    value_.swap(item(), vid_);
    valueChanged(item(), vid_);
}

bool UndoCmdSetStringImpl::mergeWith(const vorn::Command& earlier) {
    if (typeid(earlier) != typeid(*this)) {
        return false;
    }
    const auto& other = static_cast<const UndoCmdSetStringImpl&>(earlier);
    if (other.vid_ != vid_ || !sameTarget(other)) {
        return false;
    }
    value_.takeKept(other.value_);
    return true;
}

vorn::String UndoCmdSetStringImpl::text() const {
    return vorn::tr("Insert String");
}

UndoCmdSetUtf8::UndoCmdSetUtf8(Undo& undo, TV5_ITEM item, TV5_VID vid, const char* text)
    : UndoCmdSetStringImpl(undo, item, vid) {
    first([=] { return TV5_setUtf8(item, vid, text); });
}

UndoCmdSetUtf16::UndoCmdSetUtf16(Undo& undo, TV5_ITEM item, TV5_VID vid, const uint16_t* text)
    : UndoCmdSetStringImpl(undo, item, vid) {
    first([=] { return TV5_setUtf16(item, vid, text); });
}

// ---- data block

UndoCmdAllocData::UndoCmdAllocData(Undo& undo, TV5_ITEM item, uint64_t size)
    : UndoCmd(undo, item), size_(vorn::narrow_cast<uint32_t>(size)) {
    snapshotData(item, old_);
    setStatus(TV5_allocData(item, size_));
    valueChanged(item, TV5_VID_DATA);
}

void UndoCmdAllocData::redoStore() {
    TV5_allocData(item(), size_);
    valueChanged(item(), TV5_VID_DATA);
}

void UndoCmdAllocData::undoStore() {
    // The block as it was, also when there was none.
    writeData(item(), old_);
    valueChanged(item(), TV5_VID_DATA);
}

vorn::String UndoCmdAllocData::text() const {
    return vorn::tr("Insert Data (%0 bytes)").arg(size_);
}

UndoCmdInsertDataBuffer::UndoCmdInsertDataBuffer(Undo& undo, TV5_ITEM item, uint64_t size, const void* buffer)
    : UndoCmd(undo, item), size_(vorn::narrow_cast<uint32_t>(size)) {
    snapshotData(item, data_);
    setStatus(insertData(item, buffer, size_));
    valueChanged(item, TV5_VID_DATA);
}

void UndoCmdInsertDataBuffer::swap() {
    swapData(item(), data_);
    valueChanged(item(), TV5_VID_DATA);
}

void UndoCmdInsertDataBuffer::redoStore() {
    swap();
}

void UndoCmdInsertDataBuffer::undoStore() {
    swap();
}

vorn::String UndoCmdInsertDataBuffer::text() const {
    return vorn::tr("Insert Data (%0 bytes)").arg(size_);
}

// ---- items

UndoCmdDeleteItem::UndoCmdDeleteItem(Undo& undo, TV5_ITEM item) : UndoCmd(undo, item) {
    if (!item) {
        setStatus(TV5_E_NULL_ITEM);
        return;
    }
    detach();
}

void UndoCmdDeleteItem::detach() {
    if (TV5_isItemDetached(item())) {
        throw vorn::InternalException(vorn::tr("UndoCmdDeleteItem: expected non-detached item."));
    }
    group_ = TV5_itemParentGroup(item());
    setStatus(detachKeepingPlace(item(), detached_));
    if (status() == 0) {
        const auto index = static_cast<int32_t>(detached_.index);
        itemsRemoved({group_, index, index});
    }
}

void UndoCmdDeleteItem::redoStore() {
    detach();
}

void UndoCmdDeleteItem::undoStore() {
    if (!TV5_isItemDetached(item())) {
        throw vorn::InternalException(vorn::tr("UndoCmdDeleteItem: expected detached item."));
    }
    restoreToPlace(detached_);
    itemsInserted(ownRange(item()));
}

vorn::String UndoCmdDeleteItem::text() const {
    return vorn::tr("Delete Item (%0)").arg(tidLabel(TV5_getTid(item(), nullptr)));
}

vorn::String UndoCmdDetachItem::text() const {
    return vorn::tr("Detach Item (%0)").arg(tidLabel(TV5_getTid(item(), nullptr)));
}

UndoCmdDeleteItems::UndoCmdDeleteItems(Undo& undo, TV5_ITEM item, TV5_TID tid) : UndoCmd(undo, item), tid_(tid) {
    const uint32_t count = TV5_getItemCount(item, tid);
    range_ = {TV5_getGroup(item, tid), 0, static_cast<int32_t>(count) - 1};
    for (uint32_t i = 0; i < count; ++i) {
        items_.push_back(TV5_getItem(item, tid, i));
    }
    detachAll();
}

void UndoCmdDeleteItems::detachAll() {
    setStatus(tavolin5::detachAll(items_, detached_));
    if (status() == 0 && !detached_.empty()) {
        itemsRemoved(range_);
    }
}

void UndoCmdDeleteItems::redoStore() {
    detachAll();
}

void UndoCmdDeleteItems::undoStore() {
    restoreAll(detached_);
    if (!detached_.empty()) {
        itemsInserted(range_);
    }
}

vorn::String UndoCmdDeleteItems::text() const {
    return vorn::tr("Delete Items (%0)").arg(tidLabel(tid_));
}

UndoCmdRestoreItem::UndoCmdRestoreItem(Undo& undo, TV5_ITEM item) : UndoCmd(undo, item) {
    setStatus(item ? TV5_restoreItem(item) : TV5_E_NULL_ITEM);
    if (status() == 0) {
        itemsInserted(range());
    }
}

ItemRange UndoCmdRestoreItem::range() const {
    return ownRange(item());
}

void UndoCmdRestoreItem::redoStore() {
    TV5_restoreItem(item());
    itemsInserted(range());
}

void UndoCmdRestoreItem::undoStore() {
    const ItemRange removed = range();
    TV5_detachItem(item());
    itemsRemoved(removed);
}

vorn::String UndoCmdRestoreItem::text() const {
    return vorn::tr("Restore Item (%0)").arg(tidLabel(TV5_getTid(item(), nullptr)));
}

UndoCmdMoveItem::UndoCmdMoveItem(Undo& undo, TV5_ITEM item, uint32_t newIndex)
    : UndoCmd(undo, item), newIndex_(newIndex) {
    int32_t index = -1;
    oldIndex_ = TV5_getTid(item, &index) != 0 && index >= 0 ? static_cast<uint32_t>(index) : 65535;
    setStatus(TV5_moveItem(item, newIndex));
    // The library clamps the index; undo must come back from where it went.
    newIndex_ = static_cast<uint32_t>(std::max(indexOf(item), 0));
    if (status() == 0 && oldIndex_ != newIndex_) {
        itemMoved(item, oldIndex_);
    }
}

void UndoCmdMoveItem::redoStore() {
    TV5_moveItem(item(), newIndex_);
    itemMoved(item(), oldIndex_);
}

void UndoCmdMoveItem::undoStore() {
    if (TV5_moveItem(item(), oldIndex_) != 0) {
        throw TavolinError(hook().session());
    }
    itemMoved(item(), newIndex_);
}

vorn::String UndoCmdMoveItem::text() const {
    return vorn::tr("Move Item (%0) from %1 to %2").arg(TV5_getTid(item(), nullptr)).arg(oldIndex_).arg(newIndex_);
}

UndoCmdAppendItems::UndoCmdAppendItems(Undo& undo, TV5_ITEM item, TV5_TID tid, uint32_t count)
    : UndoCmd(undo, item), tid_(tid), count_(count) {
    setStatus(TV5_appendItems(item, tid, count));
    if (status() == 0) {
        TV5_GROUP group = TV5_getGroup(item, tid);
        const auto n = static_cast<int32_t>(TV5_groupItemCount(group));
        range_ = {group, n - static_cast<int32_t>(count), n - 1};
        itemsInserted(range_);
    }
}

UndoCmdAppendItems::~UndoCmdAppendItems() {
    if (detached_.empty() || hook().isDestroying()) {
        return;
    }
    StoreUndoOff off(hook().session());
    for (TV5_ITEM item : detached_) {
        TV5_deleteItem(item);
    }
}

void UndoCmdAppendItems::redoStore() {
    for (TV5_ITEM item : detached_) {
        TV5_restoreItem(item);
    }
    detached_.clear();
    itemsInserted(range_);
}

void UndoCmdAppendItems::undoStore() {
    if (!detached_.empty()) {
        throw vorn::InternalException(vorn::tr("UndoCmdAppendItems: Expected detach list to be empty"));
    }
    for (int32_t index = range_.first; index <= range_.last; ++index) {
        detached_.push_back(TV5_getItem(item(), tid_, static_cast<uint32_t>(index)));
    }
    for (std::size_t i = detached_.size(); i-- > 0;) {
        if (!detached_[i] || TV5_detachItem(detached_[i]) != 0) {
            vorn::logging::log(vorn::logging::Error, "Could not delete item: ", tidLabel(tid_), ": ",
                               range_.first + static_cast<int32_t>(i));
        }
    }
    std::erase(detached_, nullptr);
    itemsRemoved(range_);
}

vorn::String UndoCmdAppendItems::text() const {
    return vorn::tr("Insert Items (%0)").arg(tidLabel(tid_));
}

UndoCmdCopyItem::UndoCmdCopyItem(Undo& undo, TV5_ITEM source, TV5_ITEM destination)
    : UndoCmd(undo, destination), copy_(TV5_copyItem(source, destination)) {
    if (!copy_ || TV5_isItemDetached(copy_)) {
        setFailedFromSession();
        return;
    }
    itemsInserted(range());
}

ItemRange UndoCmdCopyItem::range() const {
    return ownRange(copy_);
}

void UndoCmdCopyItem::redoStore() {
    TV5_restoreItem(copy_);
    itemsInserted(range());
}

void UndoCmdCopyItem::undoStore() {
    const ItemRange removed = range();
    TV5_detachItem(copy_);
    itemsRemoved(removed);
}

vorn::String UndoCmdCopyItem::text() const {
    return vorn::tr("Copy Item (%0)").arg(tidLabel(TV5_getTid(copy_, nullptr)));
}

// ---- copied values

bool CopiedValues::keep(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) {
    if (TV5_isValueEqual(vid, source, destination)) {
        return false;
    }
    Kept kept{vid, {}};
    readValueBytes(destination, vid, kept.bytes);
    values_.push_back(std::move(kept));
    return true;
}

void CopiedValues::keepAll(TV5_ITEM source, TV5_ITEM destination) {
    const uint32_t count = TV5_getValueList(source, nullptr, 0);
    for (uint32_t i = 0; i < count; ++i) {
        keep(TV5_getValueListItem(source, i), source, destination);
    }
}

void CopiedValues::swap(TV5_ITEM destination) {
    for (Kept& kept : values_) {
        ValueBytes current;
        readValueBytes(destination, kept.vid, current);
        writeValueBytes(destination, kept.vid, kept.bytes);
        kept.bytes = std::move(current);
    }
}

UndoCmdCopyValues::UndoCmdCopyValues(Undo& undo, TV5_ITEM source, TV5_ITEM destination) : UndoCmd(undo, destination) {
    values_.keepAll(source, destination);
    setStatus(TV5_copyValues(source, destination));
}

UndoCmdCopyValues::UndoCmdCopyValues(Undo& undo, TV5_VID vid, TV5_ITEM source, TV5_ITEM destination)
    : UndoCmd(undo, destination) {
    if (values_.keep(vid, source, destination)) {
        setStatus(TV5_copyValue(vid, source, destination));
        valueChanged(destination, vid);
    }
}

void UndoCmdCopyValues::swap() {
    values_.swap(item());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        valueChanged(item(), values_.vid(i));
    }
}

void UndoCmdCopyValues::redoStore() {
    swap();
}

void UndoCmdCopyValues::undoStore() {
    swap();
}

vorn::String UndoCmdCopyValues::text() const {
    return values_.size() == 1 ? vorn::tr("Copy Value (%0)").arg(vidLabel(values_.vid(0)))
                               : vorn::tr("Copy Multiple Values");
}

UndoCmdCopyContents::UndoCmdCopyContents(Undo& undo, TV5_ITEM source, TV5_ITEM destination)
    : UndoCmd(undo, destination) {
    values_.keepAll(source, destination);
    // The source's children are listed first: the destination may be the source.
    std::vector<std::pair<TV5_TID, std::vector<TV5_ITEM>>> groups;
    const uint32_t types = TV5_getTypeList(source, nullptr, 0);
    for (uint32_t t = 0; t < types; ++t) {
        const TV5_TID tid = TV5_getTypeListItem(source, t);
        std::vector<TV5_ITEM> children;
        for (uint32_t i = 0, n = TV5_getItemCount(source, tid); i < n; ++i) {
            children.push_back(TV5_getItem(source, tid, i));
        }
        groups.emplace_back(tid, std::move(children));
    }
    auto dropCopies = [this] {
        setFailedFromSession();
        for (auto it = copies_.rbegin(); it != copies_.rend(); ++it) {
            TV5_deleteItem(*it);
        }
        copies_.clear();
        ranges_.clear();
    };
    for (const auto& [tid, children] : groups) {
        for (TV5_ITEM child : children) {
            TV5_ITEM copy = TV5_copyItem(child, destination);
            if (!copy || TV5_isItemDetached(copy)) {
                dropCopies();
                return;
            }
            copies_.push_back(copy);
        }
        if (!children.empty()) {
            const auto count = static_cast<int32_t>(TV5_getItemCount(destination, tid));
            ranges_.push_back(
                {TV5_getGroup(destination, tid), count - static_cast<int32_t>(children.size()), count - 1});
        }
    }
    if (TV5_copyValues(source, destination) != 0) {
        dropCopies();
        return;
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
        valueChanged(destination, values_.vid(i));
    }
    tellInserted();
}

UndoCmdCopyContents::~UndoCmdCopyContents() {
    if (hook().isDestroying()) {
        return;
    }
    StoreUndoOff off(hook().session());
    for (TV5_ITEM copy : copies_) {
        if (TV5_isItemDetached(copy)) {
            TV5_deleteItem(copy);
        }
    }
}

void UndoCmdCopyContents::tellInserted() {
    for (const ItemRange& range : ranges_) {
        itemsInserted(range);
    }
}

void UndoCmdCopyContents::swapValues() {
    values_.swap(item());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        valueChanged(item(), values_.vid(i));
    }
}

void UndoCmdCopyContents::redoStore() {
    swapValues();
    for (TV5_ITEM copy : copies_) {
        TV5_restoreItem(copy);
    }
    tellInserted();
}

void UndoCmdCopyContents::undoStore() {
    swapValues();
    for (auto it = copies_.rbegin(); it != copies_.rend(); ++it) {
        TV5_detachItem(*it);
    }
    for (const ItemRange& range : ranges_) {
        itemsRemoved(range);
    }
}

vorn::String UndoCmdCopyContents::text() const {
    return vorn::tr("Copy Item Contents");
}

UndoCmdChangeTid::UndoCmdChangeTid(Undo& undo, TV5_ITEM item, TV5_TID tid) : UndoCmd(undo, item), newTid_(tid) {
    int32_t index = -1;
    oldTid_ = TV5_getTid(item, &index);
    index_ = static_cast<uint32_t>(std::max(index, 0));
    group_ = TV5_itemParentGroup(item);
    if (newTid_ == oldTid_) {
        return;
    }
    if (TV5_groupItemCount(group_) == 1) {
        groupIndex_ = TV5_groupIndex(group_);
    }
    setStatus(TV5_changeTid(item, newTid_));
    if (status() == 0) {
        tidChanged(item, oldTid_);
    }
}

void UndoCmdChangeTid::redoStore() {
    TV5_changeTid(item(), newTid_);
    tidChanged(item(), oldTid_);
}

void UndoCmdChangeTid::undoStore() {
    TV5_changeTid(item(), oldTid_);
    TV5_moveItem(item(), index_);
    if (groupIndex_ >= 0) {
        TV5_moveGroupIndex(TV5_itemParentGroup(item()), static_cast<uint32_t>(groupIndex_));
    }
    tidChanged(item(), newTid_);
}

vorn::String UndoCmdChangeTid::text() const {
    return vorn::tr("Change TID to (%0)").arg(newTid_);
}

// ---- references

UndoCmdCreateReference::UndoCmdCreateReference(Undo& undo, TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target)
    : UndoCmd(undo, item) {
    const std::vector<TV5_ITEM> replaced = referenceRecords(item, rid);
    setStatus(detachAll(replaced, replaced_));
    if (status() != 0) {
        return;
    }
    created_ = TV5_createReference(item, rid, keyVid, target);
    if (!created_ || TV5_isItemDetached(created_)) {
        created_ = nullptr;
        setFailedFromSession();
        restoreAll(replaced_);
        replaced_.clear();
        return;
    }
    for (const DetachedItem& old : replaced_) {
        itemsRemoved(
            {TV5_getGroup(item, TV5_TID_REFERENCE), static_cast<int32_t>(old.index), static_cast<int32_t>(old.index)});
    }
    itemsInserted(ownRange(created_));
}

UndoCmdCreateReference::~UndoCmdCreateReference() {
    if (created_ && !hook().isDestroying() && TV5_isItemDetached(created_)) {
        StoreUndoOff off(hook().session());
        TV5_deleteItem(created_);
    }
}

void UndoCmdCreateReference::redoStore() {
    std::vector<TV5_ITEM> replaced;
    for (const DetachedItem& old : replaced_) {
        replaced.insert(replaced.begin(), old.item);
    }
    detachAll(replaced, replaced_);
    TV5_restoreItem(created_);
    itemsInserted(ownRange(created_));
}

void UndoCmdCreateReference::undoStore() {
    const ItemRange removed = ownRange(created_);
    TV5_detachItem(created_);
    itemsRemoved(removed);
    restoreAll(replaced_);
    for (const DetachedItem& old : replaced_) {
        itemsInserted(ownRange(old.item));
    }
}

vorn::String UndoCmdCreateReference::text() const {
    return vorn::tr("Create Reference");
}

UndoCmdRemoveReference::UndoCmdRemoveReference(Undo& undo, TV5_ITEM item, uint16_t rid)
    : UndoCmd(undo, item), records_(referenceRecords(item, rid)) {
    if (records_.empty()) {
        setStatus(TV5_E_NO_REFERENCE);
        return;
    }
    redoStore();
}

void UndoCmdRemoveReference::redoStore() {
    TV5_GROUP group = TV5_getGroup(item(), TV5_TID_REFERENCE);
    setStatus(detachAll(records_, removed_));
    for (const DetachedItem& old : removed_) {
        itemsRemoved({group, static_cast<int32_t>(old.index), static_cast<int32_t>(old.index)});
    }
}

void UndoCmdRemoveReference::undoStore() {
    restoreAll(removed_);
    for (auto it = removed_.rbegin(); it != removed_.rend(); ++it) {
        itemsInserted(ownRange(it->item));
    }
}

vorn::String UndoCmdRemoveReference::text() const {
    return vorn::tr("REmove Reference");
}

}  // namespace tavolin5
