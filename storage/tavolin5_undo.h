#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/listenerlist.h"
#include "vorn/model/vorn_undohandler.h"

#include <cstdint>
#include <memory>

namespace tavolin5 {

class Session;
class UndoCmd;

// Children of one group, first to last index inclusive.
struct ItemRange {
    TV5_GROUP group;
    int32_t first;
    int32_t last;
    bool operator==(const ItemRange&) const = default;
};

// Told what the store commands of an undo hook changed.
class UndoListener {
public:
    virtual ~UndoListener() = default;
    virtual void valueChanged(TV5_ITEM item, TV5_VID vid) = 0;
    virtual void itemsRemoved(const ItemRange& range) = 0;
    virtual void itemsInserted(const ItemRange& range) = 0;
    virtual void itemMoved(TV5_ITEM item, uint32_t oldIndex) = 0;
    virtual void tidChanged(TV5_ITEM item, TV5_TID oldTid) = 0;
    virtual void beforeUndo() = 0;
    virtual void afterUndo() = 0;
    virtual void beforeRedo() = 0;
    virtual void afterRedo() = 0;
};

// The mutations the storage library hands to an undo hook, one per slot of
// TV5_UNDO_HOOK.
class IUndoHook {
public:
    virtual int32_t none() = 0;
    virtual int32_t setValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size) = 0;
    virtual int32_t setUtf8(TV5_ITEM item, TV5_VID vid, const char* text) = 0;
    virtual int32_t setUtf16(TV5_ITEM item, TV5_VID vid, const uint16_t* text) = 0;
    virtual int32_t allocData(TV5_ITEM item, uint32_t size) = 0;
    virtual int32_t insertData(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags) = 0;
    virtual int32_t deleteValue(TV5_ITEM item, TV5_VID vid) = 0;
    virtual int32_t deleteItem(TV5_ITEM item) = 0;
    virtual int32_t deleteItems(TV5_ITEM item, TV5_TID tid) = 0;
    virtual int32_t moveItem(TV5_ITEM item, uint32_t newIndex) = 0;
    virtual int32_t appendItems(TV5_ITEM item, TV5_TID tid, uint32_t count) = 0;
    virtual TV5_ITEM copyItem(TV5_ITEM source, TV5_ITEM destination) = 0;
    virtual int32_t copyContents(TV5_ITEM source, TV5_ITEM destination) = 0;
    virtual int32_t copyValues(TV5_ITEM source, TV5_ITEM destination) = 0;
    virtual int32_t copyValue(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) = 0;
    virtual int32_t changeTid(TV5_ITEM item, TV5_TID tid) = 0;
    virtual TV5_ITEM createReference(TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target) = 0;
    virtual int32_t removeReference(TV5_ITEM item, uint16_t rid) = 0;
    virtual int32_t writeValue(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size) = 0;
    virtual int32_t detachItem(TV5_ITEM item) = 0;
    virtual int32_t restoreItem(TV5_ITEM item) = 0;

protected:
    ~IUndoHook() = default;
};

// The storage client's undo hook: installed on a session, it turns every store
// mutation into an undo command for the undo handler while store-level undo is
// on and the handler is not itself undoing or redoing. Otherwise the mutation
// goes straight to the library.
class Undo final : public IUndoHook {
public:
    // Installs the hook on the session's current store.
    Undo(Session& session, vorn::UndoHandler* handler);
    ~Undo();
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

    void setUndoHandler(vorn::UndoHandler* handler) { handler_ = handler; }
    void addListener(UndoListener* listener) { listeners_.add(listener); }
    void removeListener(UndoListener* listener) { listeners_.remove(listener); }

    TV5_SESSION session() const;
    bool isDestroying() const { return destroying_; }
    bool isRecording() const;

    int32_t none() override;
    int32_t setValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size) override;
    int32_t setUtf8(TV5_ITEM item, TV5_VID vid, const char* text) override;
    int32_t setUtf16(TV5_ITEM item, TV5_VID vid, const uint16_t* text) override;
    int32_t allocData(TV5_ITEM item, uint32_t size) override;
    int32_t insertData(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags) override;
    int32_t deleteValue(TV5_ITEM item, TV5_VID vid) override;
    int32_t deleteItem(TV5_ITEM item) override;
    int32_t deleteItems(TV5_ITEM item, TV5_TID tid) override;
    int32_t moveItem(TV5_ITEM item, uint32_t newIndex) override;
    int32_t appendItems(TV5_ITEM item, TV5_TID tid, uint32_t count) override;
    TV5_ITEM copyItem(TV5_ITEM source, TV5_ITEM destination) override;
    int32_t copyContents(TV5_ITEM source, TV5_ITEM destination) override;
    int32_t copyValues(TV5_ITEM source, TV5_ITEM destination) override;
    int32_t copyValue(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) override;
    int32_t changeTid(TV5_ITEM item, TV5_TID tid) override;
    TV5_ITEM createReference(TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target) override;
    int32_t removeReference(TV5_ITEM item, uint16_t rid) override;
    int32_t writeValue(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size) override;
    int32_t detachItem(TV5_ITEM item) override;
    int32_t restoreItem(TV5_ITEM item) override;

    // For the commands.
    void notifyValueChanged(TV5_ITEM item, TV5_VID vid);
    void notifyItemsRemoved(const ItemRange& range);
    void notifyItemsInserted(const ItemRange& range);
    void notifyItemMoved(TV5_ITEM item, uint32_t oldIndex);
    void notifyTidChanged(TV5_ITEM item, TV5_TID oldTid);
    void notifyBeforeUndo();
    void notifyAfterUndo();
    void notifyBeforeRedo();
    void notifyAfterRedo();

private:
    // The status of a recorded command, which goes to the handler when it
    // succeeded and changed something.
    int32_t record(std::unique_ptr<UndoCmd> command);
    TV5_ITEM recordCreated(std::unique_ptr<UndoCmd> command);
    template <class Make, class Direct>
    auto perform(Make make, Direct direct);

    vorn::UndoHandler* handler_;
    Session* session_;
    ListenerList<UndoListener> listeners_;
    bool destroying_ = false;
};

}  // namespace tavolin5
