// Reads the input as a script of store edits, made once through the document's
// undo proxy and once through the storage undo hook; undoing every step must
// give back the first saved bytes and redoing every step the last.
#include "storage/tavolin5_session.h"
#include "storage/tavolin5_undo.h"
#include "storage/tavolinundoproxy.h"
#include "vorn/model/vorn_commandhistory.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr TV5_TID tids[] = {109, 105, 120};
constexpr TV5_VID vids[] = {1002, 1500, 10000, 12000, 1063};
// NUL-terminated, as the library reads a text of size 0.
constexpr uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

    // An item reached by a few steps down from the root.
    TV5_ITEM item(TV5_ITEM root) {
        TV5_ITEM item = root;
        for (uint8_t depth = next() % 4; depth > 0; --depth) {
            const TV5_TID tid = tids[next() % 3];
            const uint32_t count = TV5_getItemCount(item, tid);
            if (count == 0) {
                break;
            }
            item = TV5_getItem(item, tid, next() % count);
        }
        return item;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Each copy of a subtree into itself doubles the store: a few suffice, and
// more only exhaust memory.
class CopyBudget {
public:
    bool take() {
        if (left_ == 0) {
            return false;
        }
        --left_;
        return true;
    }

private:
    int left_ = 6;
};

std::vector<uint8_t> saved(TV5_SESSION session) {
    TV5_DESCRIPTOR target{};
    target.kind = TV5_KIND_MEMORY;
    std::vector<uint8_t> image(TV5_saveSize(session, &target));
    target.length = image.size();
    target.data = reinterpret_cast<uintptr_t>(image.data());
    TV5_save(session, &target);
    return image;
}

void seed(TV5_ITEM root) {
    for (TV5_TID tid : tids) {
        TV5_appendItems(root, tid, 2);
        TV5_appendItems(TV5_getItem(root, tid, 1), tids[0], 1);
        TV5_setValue(TV5_getItem(root, tid, 0), 1002, "seed", 0);
    }
}

void checkRoundTrip(vorn::CommandHistory& history, TV5_SESSION session, const std::vector<uint8_t>& first) {
    const std::vector<uint8_t> last = saved(session);
    while (history.canUndo()) {
        history.undo();
    }
    if (saved(session) != first) {
        __builtin_trap();
    }
    while (history.canRedo()) {
        history.redo();
    }
    if (saved(session) != last) {
        __builtin_trap();
    }
}

void throughProxy(const uint8_t* data, size_t size) {
    tavolin5::TavolinUndoProxy proxy;
    vorn::CommandHistory history;
    seed(proxy.root());
    proxy.setUndoHandler(&history);
    const std::vector<uint8_t> first = saved(proxy.session());
    Script script(data, size);
    CopyBudget copies;
    while (!script.done()) {
        const uint8_t op = script.next();
        TV5_ITEM item = script.item(proxy.root());
        const TV5_TID tid = tids[script.next() % 3];
        const TV5_VID vid = vids[script.next() % 5];
        const uint8_t a = script.next();
        const uint8_t b = script.next();
        const uint32_t count = TV5_getItemCount(item, tid);
        switch (op % 10) {
            case 0:
                proxy.insertValue(item, vid, bytes, TV5_vidSize(vid, nullptr) ? TV5_vidSize(vid, nullptr) : a % 16);
                break;
            case 1:
                proxy.deleteValue(item, vid);
                break;
            case 2:
                proxy.setUtf8(item, 1002, a % 2 ? "one" : "two");
                break;
            case 3:
                proxy.setRaw(item, 1002, a % 2 ? "one" : "\xe9t\xe9");
                break;
            case 4:
                proxy.insertData(item, a % 16, bytes);
                break;
            case 5:
                proxy.appendItem(item, tid);
                break;
            case 6:
                proxy.deleteItem(item, tid, count ? a % count : a);
                break;
            case 7:
                proxy.deleteItems(item, tid);
                break;
            case 8:
                proxy.moveItem(item, tid, a % 4, b % 4);
                break;
            default: {
                const TV5_ITEM source = script.item(proxy.root());
                if (copies.take()) {
                    proxy.appendCopyOf(item, source);
                }
                break;
            }
        }
    }
    checkRoundTrip(history, proxy.session(), first);
}

void throughHook(const uint8_t* data, size_t size) {
    tavolin5::LegacySession session;
    seed(session.root());
    std::optional<tavolin5::Undo> hook;
    vorn::CommandHistory history;
    hook.emplace(session, &history);
    const std::vector<uint8_t> first = saved(session.handle());
    Script script(data, size);
    CopyBudget copies;
    while (!script.done()) {
        uint8_t op = script.next();
        if ((op % 14 == 9 || op % 14 == 10) && !copies.take()) {
            op = 11;
        }
        TV5_ITEM item = script.item(session.root());
        const TV5_TID tid = tids[script.next() % 3];
        const TV5_VID vid = vids[script.next() % 5];
        const uint8_t a = script.next();
        TV5_DESCRIPTOR source{};
        source.kind = TV5_KIND_MEMORY;
        source.length = a % 16;
        source.data = reinterpret_cast<uintptr_t>(bytes);
        switch (op % 14) {
            case 0:
                TV5_setValue(item, vid, bytes, TV5_vidSize(vid, nullptr) ? TV5_vidSize(vid, nullptr) : a % 16);
                break;
            case 1:
                TV5_deleteValue(item, vid);
                break;
            case 2:
                TV5_setUtf8(item, 1002, a % 2 ? "one" : "two");
                break;
            case 3:
                TV5_insertData(item, &source, 0);
                break;
            case 4:
                TV5_allocData(item, a % 8);
                break;
            case 5:
                TV5_appendItems(item, tid, a % 3 + 1);
                break;
            case 6:
                TV5_deleteItem(item);
                break;
            case 7:
                TV5_deleteItems(item, tid);
                break;
            case 8:
                TV5_moveItem(item, a % 4);
                break;
            case 9:
                TV5_copyItem(script.item(session.root()), item);
                break;
            case 10:
                TV5_copyContents(script.item(session.root()), item);
                break;
            case 11:
                TV5_copyValue(vid, script.item(session.root()), item);
                break;
            case 12:
                TV5_changeTid(item, tid);
                break;
            default:
                TV5_createReference(item, a % 2, 1002, script.item(session.root()));
                break;
        }
    }
    checkRoundTrip(history, session.handle(), first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) {
        return 0;
    }
    throughProxy(data, size);
    throughHook(data, size);
    return 0;
}
