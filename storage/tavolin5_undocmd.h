#pragma once

#include "storage/tavolin5_undo.h"
#include "storage/tavolin5_valuebytes.h"
#include "vorn/model/vorn_command.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavolin5 {

// An item taken out of its tree, with what puts it back where it was: its
// index and, when it was the last of its group, the group's position.
struct DetachedItem {
    TV5_ITEM item = nullptr;
    uint32_t index = 0;
    int32_t groupIndex = -1;
};
// The library's status of the detach.
int32_t detachKeepingPlace(TV5_ITEM item, DetachedItem& detached);
// Items are put back in the reverse order of their detaching.
int32_t restoreToPlace(const DetachedItem& detached);

// One store mutation recorded by the undo hook. Building it performs the
// mutation and keeps its status; redo and undo tell the hook's listeners,
// bracketed by the before and after notifications.
class UndoCmd : public vorn::Command {
public:
    void redo() final;
    void undo() final;
    virtual bool hasEffect() const = 0;
    // An item the mutation made, for the library's caller.
    virtual TV5_ITEM createdItem() const { return nullptr; }
    int32_t status() const { return status_; }

protected:
    UndoCmd(Undo& undo, TV5_ITEM item) : undo_(undo), item_(item) {}

    virtual void redoStore() = 0;
    virtual void undoStore() = 0;

    Undo& hook() const { return undo_; }
    TV5_ITEM item() const { return item_; }
    void setStatus(int32_t status) { status_ = status; }
    // The session's last error, 1 when it names none.
    void setFailedFromSession();
    bool sameTarget(const UndoCmd& other) const { return &other.undo_ == &undo_ && other.item_ == item_; }

    // Told at once while the command is built, after the after-notification
    // during a redo or an undo.
    void valueChanged(TV5_ITEM item, TV5_VID vid);
    void itemsRemoved(const ItemRange& range);
    void itemsInserted(const ItemRange& range);
    void itemMoved(TV5_ITEM item, uint32_t oldIndex);
    void tidChanged(TV5_ITEM item, TV5_TID oldTid);

private:
    template <class Send>
    void tell(Send send);
    void step(bool forward);

    Undo& undo_;
    TV5_ITEM item_;
    int32_t status_ = 0;
    bool stepping_ = false;
    std::vector<std::function<void()>> pending_;
};

class UndoCmdSetValue : public UndoCmd {
public:
    // Null data deletes the value.
    UndoCmdSetValue(Undo& undo, TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size);
    bool hasEffect() const override { return !(old_ == new_); }
    // Absorbs an earlier set (never a deletion) of the same value of the item.
    bool mergeWith(const vorn::Command& earlier) override;
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;
    TV5_VID vid() const { return vid_; }

private:
    void write(const ValueBytes& bytes);

    TV5_VID vid_;
    ValueBytes old_;
    ValueBytes new_;
};

class UndoCmdDeleteValue : public UndoCmdSetValue {
public:
    UndoCmdDeleteValue(Undo& undo, TV5_ITEM item, TV5_VID vid) : UndoCmdSetValue(undo, item, vid, nullptr, 0) {}
    vorn::String text() const override;
};

class UndoCmdSetStringImpl : public UndoCmd {
public:
    bool hasEffect() const override { return value_.changed(); }
    bool mergeWith(const vorn::Command& earlier) override;
    vorn::String text() const override;

protected:
    UndoCmdSetStringImpl(Undo& undo, TV5_ITEM item, TV5_VID vid) : UndoCmd(undo, item), vid_(vid) {}
    template <class Write>
    void first(Write write) {
        setStatus(value_.write(item(), vid_, write));
        if (value_.changed()) {
            valueChanged(item(), vid_);
        }
    }
    void redoStore() override;
    void undoStore() override;

private:
    TV5_VID vid_;
    SwappedValue value_;
};

class UndoCmdSetUtf8 : public UndoCmdSetStringImpl {
public:
    UndoCmdSetUtf8(Undo& undo, TV5_ITEM item, TV5_VID vid, const char* text);
};

class UndoCmdSetUtf16 : public UndoCmdSetStringImpl {
public:
    UndoCmdSetUtf16(Undo& undo, TV5_ITEM item, TV5_VID vid, const uint16_t* text);
};

class UndoCmdAllocData : public UndoCmd {
public:
    UndoCmdAllocData(Undo& undo, TV5_ITEM item, uint64_t size);
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    DataBlock old_;
    uint32_t size_;
};

class UndoCmdInsertDataBuffer : public UndoCmd {
public:
    UndoCmdInsertDataBuffer(Undo& undo, TV5_ITEM item, uint64_t size, const void* buffer);
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    void swap();

    DataBlock data_;
    uint32_t size_;
};

class UndoCmdDeleteItem : public UndoCmd {
public:
    UndoCmdDeleteItem(Undo& undo, TV5_ITEM item);
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    void detach();

    DetachedItem detached_;
    TV5_GROUP group_ = nullptr;
};

class UndoCmdDetachItem : public UndoCmdDeleteItem {
public:
    using UndoCmdDeleteItem::UndoCmdDeleteItem;
    vorn::String text() const override;
};

class UndoCmdDeleteItems : public UndoCmd {
public:
    UndoCmdDeleteItems(Undo& undo, TV5_ITEM item, TV5_TID tid);
    bool hasEffect() const override { return !detached_.empty(); }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    void detachAll();

    TV5_TID tid_;
    ItemRange range_;
    std::vector<TV5_ITEM> items_;
    std::vector<DetachedItem> detached_;
};

class UndoCmdRestoreItem : public UndoCmd {
public:
    UndoCmdRestoreItem(Undo& undo, TV5_ITEM item);
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    ItemRange range() const;
};

class UndoCmdMoveItem : public UndoCmd {
public:
    UndoCmdMoveItem(Undo& undo, TV5_ITEM item, uint32_t newIndex);
    bool hasEffect() const override { return oldIndex_ != newIndex_; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    uint32_t oldIndex_;
    uint32_t newIndex_;
};

class UndoCmdAppendItems : public UndoCmd {
public:
    UndoCmdAppendItems(Undo& undo, TV5_ITEM item, TV5_TID tid, uint32_t count);
    ~UndoCmdAppendItems() override;
    bool hasEffect() const override { return status() == 0; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    TV5_TID tid_;
    uint32_t count_;
    ItemRange range_{};
    std::vector<TV5_ITEM> detached_;
};

class UndoCmdCopyItem : public UndoCmd {
public:
    // The arguments in the order of TV5_copyItem.
    UndoCmdCopyItem(Undo& undo, TV5_ITEM source, TV5_ITEM destination);
    bool hasEffect() const override { return status() == 0; }
    TV5_ITEM createdItem() const override { return copy_; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    ItemRange range() const;

    TV5_ITEM copy_;
};

// Values written over the destination, kept for swapping.
class CopiedValues {
public:
    // Keeps the destination's bytes of the value when they differ from the source's.
    bool keep(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination);
    void keepAll(TV5_ITEM source, TV5_ITEM destination);
    void swap(TV5_ITEM destination);
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    TV5_VID vid(std::size_t i) const { return values_[i].vid; }

private:
    struct Kept {
        TV5_VID vid;
        ValueBytes bytes;
    };
    std::vector<Kept> values_;
};

class UndoCmdCopyValues : public UndoCmd {
public:
    // Every value of the source.
    UndoCmdCopyValues(Undo& undo, TV5_ITEM source, TV5_ITEM destination);
    // One value.
    UndoCmdCopyValues(Undo& undo, TV5_VID vid, TV5_ITEM source, TV5_ITEM destination);
    bool hasEffect() const override { return !values_.empty(); }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    void swap();

    CopiedValues values_;
};

class UndoCmdCopyContents : public UndoCmd {
public:
    UndoCmdCopyContents(Undo& undo, TV5_ITEM source, TV5_ITEM destination);
    ~UndoCmdCopyContents() override;
    bool hasEffect() const override { return !values_.empty() || !copies_.empty(); }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    void swapValues();
    void tellInserted();

    CopiedValues values_;
    std::vector<TV5_ITEM> copies_;
    std::vector<ItemRange> ranges_;
};

class UndoCmdChangeTid : public UndoCmd {
public:
    UndoCmdChangeTid(Undo& undo, TV5_ITEM item, TV5_TID tid);
    bool hasEffect() const override { return newTid_ != oldTid_ && status() == 0; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    TV5_TID newTid_;
    TV5_TID oldTid_;
    uint32_t index_ = 0;
    TV5_GROUP group_;
    int32_t groupIndex_ = -1;
};

// Replaces the item's reference record of an id; the records it replaces are
// taken out and come back on undo at their places.
class UndoCmdCreateReference : public UndoCmd {
public:
    UndoCmdCreateReference(Undo& undo, TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target);
    ~UndoCmdCreateReference() override;
    bool hasEffect() const override { return status() == 0 && created_ != nullptr; }
    TV5_ITEM createdItem() const override { return created_; }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    TV5_ITEM created_ = nullptr;
    std::vector<DetachedItem> replaced_;
};

class UndoCmdRemoveReference : public UndoCmd {
public:
    UndoCmdRemoveReference(Undo& undo, TV5_ITEM item, uint16_t rid);
    bool hasEffect() const override { return !removed_.empty(); }
    vorn::String text() const override;

protected:
    void redoStore() override;
    void undoStore() override;

private:
    std::vector<TV5_ITEM> records_;
    std::vector<DetachedItem> removed_;
};

}  // namespace tavolin5
