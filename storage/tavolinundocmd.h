#pragma once

#include "storage/tavolin5_valuebytes.h"
#include "storage/tavolinundoproxy.h"
#include "vorn/model/vorn_command.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavolin5 {

// One undoable edit of the setup document's store, made by TavolinUndoProxy.
// It keeps the location of the item that was current when it was made, never
// an item handle, and makes that location current again before each redo and
// undo. The proxy applies it once (apply) before it reaches the history.
class TavolinUndoCmd : public vorn::Command {
public:
    void redo() final;
    void undo() final;
    // The first application: changes the store only. A failure throws
    // TavolinError and leaves the store as it was.
    virtual void apply() = 0;
    virtual bool hasEffect() const = 0;

protected:
    // Takes the proxy's current item and change counter.
    explicit TavolinUndoCmd(TavolinUndoProxy& proxy);

    virtual TavolinChange redoStore() = 0;
    virtual TavolinChange undoStore() = 0;

    TavolinUndoProxy& proxy() const { return proxy_; }
    TV5_ITEM item() const { return proxy_.currentItem(); }
    TV5_SESSION session() const { return proxy_.session(); }
    // Same proxy and same location object.
    bool sameLocation(const TavolinUndoCmd& other) const {
        return &other.proxy_ == &proxy_ && other.location_ == location_;
    }
    // Same class, same proxy and same location object.
    bool sameTarget(const vorn::Command& earlier) const;
    TavolinChange valueChanged(uint16_t vid) const { return {TavolinChange::Kind::ValueChanged, vid, {}}; }
    static TavolinChange items(TavolinChange::Kind kind, uint16_t tid, uint32_t first, uint32_t last) {
        return {kind, 0, {tid, first, last}};
    }

private:
    TavolinUndoProxy& proxy_;
    TavolinLocationPtr location_;
    uint64_t snapshot_;
};

// Writes one value, or deletes it for empty bytes.
class TavolinUndoCmdInsertValue : public TavolinUndoCmd {
public:
    // Copies size bytes of data; null data means deleting the value.
    TavolinUndoCmdInsertValue(TavolinUndoProxy& proxy, TV5_VID vid, const void* data, uint32_t size);

    void apply() override;
    bool hasEffect() const override { return !(old_ == new_); }
    // Absorbs an earlier plain write (never a deletion) of the same value.
    bool mergeWith(const vorn::Command& earlier) override;
    vorn::String text() const override;

protected:
    TavolinChange redoStore() override;
    TavolinChange undoStore() override;
    TV5_VID vid() const { return vid_; }

private:
    void write(const tavolin5::ValueBytes& bytes);

    TV5_VID vid_;
    tavolin5::ValueBytes old_;
    tavolin5::ValueBytes new_;
};

class TavolinUndoCmdDeleteValue : public TavolinUndoCmdInsertValue {
public:
    TavolinUndoCmdDeleteValue(TavolinUndoProxy& proxy, TV5_VID vid);
    vorn::String text() const override;
};

// Writes a text value. What it keeps for the swap is the value's stored bytes,
// so undo gives back the very form the text was stored in.
class TavolinUndoCmdInsertString : public TavolinUndoCmd {
public:
    void apply() override;
    bool hasEffect() const override { return value_.changed(); }
    // Absorbs an earlier write of the same kind on the same value.
    bool mergeWith(const vorn::Command& earlier) override;
    vorn::String text() const override;
    // Exchanges the stored value with the kept one.
    void swap();

protected:
    TavolinUndoCmdInsertString(TavolinUndoProxy& proxy, TV5_VID vid);
    virtual int32_t writeText() = 0;
    TV5_VID vid() const { return vid_; }

    TavolinChange redoStore() override;
    TavolinChange undoStore() override;

private:
    TV5_VID vid_;
    tavolin5::SwappedValue value_;
};

class TavolinUndoCmdInsertStringUTF16 : public TavolinUndoCmdInsertString {
public:
    TavolinUndoCmdInsertStringUTF16(TavolinUndoProxy& proxy, TV5_VID vid, const char16_t* text);

protected:
    int32_t writeText() override;

private:
    std::u16string text_;
};

class TavolinUndoCmdInsertStringUTF8 : public TavolinUndoCmdInsertString {
public:
    TavolinUndoCmdInsertStringUTF8(TavolinUndoProxy& proxy, TV5_VID vid, const char* text);

protected:
    int32_t writeText() override;

private:
    std::string text_;
};

// Narrow bytes up to the first NUL, stored with the library's plain write.
class TavolinUndoCmdInsertStringRaw : public TavolinUndoCmdInsertString {
public:
    TavolinUndoCmdInsertStringRaw(TavolinUndoProxy& proxy, TV5_VID vid, const char* text);

protected:
    int32_t writeText() override;

private:
    std::string text_;
};

// Replaces the item's data block (VID_DATA and VID_DATA_SIZE).
class TavolinUndoCmdInsertData : public TavolinUndoCmd {
public:
    TavolinUndoCmdInsertData(TavolinUndoProxy& proxy, uint32_t size, const void* data);

    void apply() override;
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    TavolinChange redoStore() override;
    TavolinChange undoStore() override;

private:
    void swap();

    // The other state of the data block; the bytes to insert until applied.
    tavolin5::DataBlock block_;
    tavolin5::ValueBytes inserted_;
    uint32_t size_;
};

class TavolinUndoCmdMoveItem : public TavolinUndoCmd {
public:
    TavolinUndoCmdMoveItem(TavolinUndoProxy& proxy, TV5_TID tid, uint16_t from, uint16_t to);

    void apply() override;
    bool hasEffect() const override { return from_ != to_; }
    vorn::String text() const override;

protected:
    TavolinChange redoStore() override;
    TavolinChange undoStore() override;

private:
    void move(uint16_t from, uint16_t to);

    TV5_TID tid_;
    uint16_t from_;
    uint16_t to_;
};

class TavolinUndoCmdAppendItem : public TavolinUndoCmd {
public:
    TavolinUndoCmdAppendItem(TavolinUndoProxy& proxy, TV5_TID tid, uint16_t count);

    void apply() override;
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    TavolinChange redoStore() override;
    TavolinChange undoStore() override;

private:
    TV5_TID tid_;
    uint16_t count_;
};

// Keeps one item as a store image, to make it again later.
class TavolinUndoCmdSerialized : public TavolinUndoCmd {
protected:
    TavolinUndoCmdSerialized(TavolinUndoProxy& proxy, TV5_TID tid) : TavolinUndoCmd(proxy), tid_(tid) {}

    void serialize(TV5_ITEM item);
    // Appends the kept item to the current item as the last child of its type
    // id and frees the image; answers the new child.
    TV5_ITEM restore();
    TV5_TID tid() const { return tid_; }
    void setTid(TV5_TID tid) { tid_ = tid; }

private:
    TV5_TID tid_;
    std::vector<uint8_t> image_;
};

class TavolinUndoCmdDeleteItem : public TavolinUndoCmdSerialized {
public:
    TavolinUndoCmdDeleteItem(TavolinUndoProxy& proxy, TV5_TID tid, uint32_t index);

    void apply() override;
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    TavolinChange redoStore() override;
    TavolinChange undoStore() override;

private:
    uint32_t index_;
    // Where the group stood among its parent's groups when the child was its
    // last item (the group goes with it), else -1.
    int32_t groupIndex_ = -1;
};

class TavolinUndoCmdInsertItemFrom : public TavolinUndoCmdSerialized {
public:
    TavolinUndoCmdInsertItemFrom(TavolinUndoProxy& proxy, TV5_ITEM source);

    void apply() override;
    bool hasEffect() const override { return true; }
    vorn::String text() const override;

protected:
    TavolinChange redoStore() override;
    TavolinChange undoStore() override;

private:
    TV5_ITEM source_;
};

}  // namespace tavolin5
