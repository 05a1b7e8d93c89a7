#pragma once

#include "storage/listenerlist.h"
#include "storage/tavolin5_session.h"
#include "storage/tavolinlocation.h"
#include "vorn/base/vorn_string.h"
#include "vorn/model/vorn_undohandler.h"
#include "vorn/signal/vorn_signal.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tavolin5 {

class TavolinUndoCmd;

// What one redo or undo of a proxy command changed, for the listeners.
struct TavolinChange {
    enum class Kind { ValueChanged, ItemsRemoved, ItemsInserted, ItemMoved };
    Kind kind;
    // The value id for a value change, else the range of children.
    uint16_t vid = 0;
    TavolinItemRange range{};
};

// The setup document's store session and the front end of its undoable edits.
// Each edit makes the given item current, builds one command, applies it and
// hands it to the undo handler. Commands find their item again by its location,
// so undo still works after items were deleted and made again.
class TavolinUndoProxy {
public:
    TavolinUndoProxy();
    ~TavolinUndoProxy();
    TavolinUndoProxy(const TavolinUndoProxy&) = delete;
    TavolinUndoProxy& operator=(const TavolinUndoProxy&) = delete;

    bool open(const vorn::String& path);
    bool save(const vorn::String& path);
    vorn::String lastErrorString() const;
    TV5_SESSION session() const { return session_.handle(); }
    TV5_ITEM root() const;
    TV5_ITEM currentItem() const { return current_; }

    void setUndoHandler(vorn::UndoHandler* handler) { handler_ = handler; }
    vorn::UndoHandler* undoHandler() const { return handler_; }
    // While off, edits still apply and count but cannot be undone.
    void setRecording(bool recording) { recording_ = recording; }
    bool isRecording() const { return recording_; }

    // False for a null or detached item, or one of another session.
    bool setCurrentItem(TV5_ITEM item);

    // Applies the command (a failure throws and destroys it); a command with an
    // effect counts one change and goes to the undo handler while recording.
    void execute(std::unique_ptr<TavolinUndoCmd> command);
    // execute, false when the command could not be applied.
    bool tryExecute(std::unique_ptr<TavolinUndoCmd> command);

    // The edits: false (and the store untouched) when the item is refused or
    // the store call fails.
    bool insertValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size);
    bool deleteValue(TV5_ITEM item, TV5_VID vid);
    bool setUtf16(TV5_ITEM item, TV5_VID vid, const char16_t* text);
    bool setUtf8(TV5_ITEM item, TV5_VID vid, const char* text);
    bool setRaw(TV5_ITEM item, TV5_VID vid, const char* text);
    bool insertData(TV5_ITEM item, uint32_t size, const void* data);
    bool moveItem(TV5_ITEM parent, TV5_TID tid, uint16_t from, uint16_t to);
    bool moveCurrentItem(TV5_ITEM item, uint16_t to);
    // The new child, or null.
    TV5_ITEM appendItem(TV5_ITEM parent, TV5_TID tid);
    bool deleteItem(TV5_ITEM parent, TV5_TID tid, uint32_t index);
    // Deletes every child of the type id as one step; false only for a refused parent.
    bool deleteItems(TV5_ITEM parent, TV5_TID tid);
    bool appendCopyOf(TV5_ITEM parent, TV5_ITEM source);

    // Moves with every change; the document compares it with the saved count.
    uint64_t changeCounter() const { return counter_; }
    vorn::Signal<>& beforeChange() { return beforeChange_; }
    vorn::Signal<>& afterChange() { return afterChange_; }
    void addListener(TavolinUndoListener* listener) { listeners_.add(listener); }
    void removeListener(TavolinUndoListener* listener) { listeners_.remove(listener); }

    // For the commands.
    TavolinLocationPtr currentLocation();
    // Resolves the location from the root and makes its item current; throws
    // TavolinError when it no longer resolves.
    void makeCurrent(const TavolinLocationPtr& location);
    void forgetCurrentLocation() { cachedLocation_.reset(); }
    // One redo or undo of a command: signals, store change, counter, listeners.
    template <class Change>
    void runStep(const TavolinLocationPtr& location, uint64_t counter, Change change);

private:
    struct PathHash {
        std::size_t operator()(const ItemPath& path) const { return itemPathHash(path); }
    };
    void notify(const TavolinLocationPtr& location, const TavolinChange& change);

    tavolin5::LegacySession session_;
    TV5_ITEM current_ = nullptr;
    vorn::UndoHandler* handler_ = nullptr;
    std::unordered_map<ItemPath, TavolinLocationPtr, PathHash> locations_;
    TavolinLocationPtr cachedLocation_;
    ItemPath scratch_;
    uint64_t counter_ = 1;
    vorn::Signal<> beforeChange_;
    vorn::Signal<> afterChange_;
    ListenerList<TavolinUndoListener> listeners_;
    bool recording_ = true;
};

template <class Change>
void TavolinUndoProxy::runStep(const TavolinLocationPtr& location, uint64_t counter, Change change) {
    beforeChange_.emit();
    makeCurrent(location);
    const TavolinChange done = change();
    counter_ = counter;
    afterChange_.emit();
    notify(location, done);
}

}  // namespace tavolin5
