// The exported functions: argument checks, the undo hook, then the model.
#include "platform/tavolin5/tavolin5.h"
#include "platform/tavolin5/tv5_crc32.h"
#include "platform/tavolin5/tv5_format.h"
#include "platform/tavolin5/tv5_io.h"
#include "platform/tavolin5/tv5_model.h"
#include "platform/tavolin5/tv5_text.h"
#include "platform/tavolin5/tv5_vids.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>

using namespace tv5;

namespace {

std::mutex tempDirMutex;
std::string globalTempDir;

int32_t fail(Session* session, int32_t code, std::string text) {
    if (session) {
        session->lastError = code;
        session->lastErrorText = std::move(text);
    }
    return code;
}

int32_t fail(Item* item, int32_t code, std::string text) {
    return fail(item ? item->session : nullptr, code, std::move(text));
}

// Runs body; running out of memory (or past what the machine can address)
// becomes a failure of the session instead of an exception through the C API.
template <class Result, class Body>
Result guarded(Session* session, Result onFailure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        fail(session, TV5_E_FAILED, "Out of memory");
    } catch (const std::length_error&) {
        fail(session, TV5_E_TOO_LONG, "Too large for this machine");
    }
    return onFailure;
}

bool isLive(const Item* item) {
    return item && item->state != ItemState::Deleted;
}

// The hook that takes a mutation of item instead of the library, if any.
template <class Slot>
const TV5_UNDO_HOOK* hookFor(const Item* item, Slot TV5_UNDO_HOOK::*slot) {
    if (!item)
        return nullptr;
    const Session& session = *item->session;
    if (!session.hook || !session.undoEnabled || !(*session.hook.*slot))
        return nullptr;
    return &*session.hook;
}

std::u16string_view wideText(const uint16_t* text) {
    if (!text)
        return {};
    size_t length = 0;
    while (text[length])
        ++length;
    return {reinterpret_cast<const char16_t*>(text), length};
}

std::string descriptorPath(const TV5_DESCRIPTOR& descriptor) {
    return utf16ToUtf8(wideText(reinterpret_cast<const uint16_t*>(static_cast<uintptr_t>(descriptor.data))));
}

const void* descriptorMemory(const TV5_DESCRIPTOR& descriptor) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(descriptor.data));
}

// The source a descriptor names, or null with the error text.
std::unique_ptr<ImageSource> sourceOf(const TV5_DESCRIPTOR& descriptor, std::string& error) {
    uint64_t size = 0;
    switch (descriptor.kind & TV5_KIND_MASK) {
        case TV5_KIND_MEMORY:
            if (!descriptor.data && descriptor.length) {
                error = "No memory block";
                return nullptr;
            }
            return std::make_unique<MemorySource>(descriptorMemory(descriptor), descriptor.length);
        case TV5_KIND_FILE:
            if (!descriptor.data) {
                error = "No file name";
                return nullptr;
            }
            if (auto file = openForReading(descriptorPath(descriptor), size, error))
                return std::make_unique<FileSource>(std::move(file), size);
            return nullptr;
        case TV5_KIND_HANDLE:
            if (auto file = adoptDescriptor(static_cast<int>(descriptor.data), size, error))
                return std::make_unique<FileSource>(std::move(file), size);
            return nullptr;
        default:
            error = "Unsupported descriptor kind " + std::to_string(descriptor.kind);
            return nullptr;
    }
}

// The bytes of a value (loaded from disk when needed); false when absent or unreadable.
bool valueBytes(const Item& item, uint16_t vid, std::string& bytes) {
    const Value* value = findValue(item, vid);
    return value && loadBytes(*value, bytes);
}

int32_t storeBytes(Item* item, uint16_t vid, std::string bytes) {
    if (!isLive(item))
        return item ? fail(item, TV5_E_DETACHED, "The item has been deleted") : TV5_E_NULL_ITEM;
    if (bytes.size() > vidCapacity(vid))
        return fail(item, TV5_E_TOO_LONG,
                    "Value " + std::to_string(vid) + " takes at most " + std::to_string(vidCapacity(vid)) + " bytes");
    Value& value = valueFor(*item, vid);
    value.disk.reset();
    value.bytes = std::move(bytes);
    touch(*item->session);
    return TV5_OK;
}

std::string littleEndian32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

int32_t storeDataBlock(Item* item, std::string bytes) {
    if (bytes.size() > UINT32_MAX)
        return fail(item, TV5_E_TOO_LONG, "A data block takes at most 4 GiB");
    const auto size = static_cast<uint32_t>(bytes.size());
    const int32_t status = storeBytes(item, TV5_VID_DATA, std::move(bytes));
    return status != TV5_OK ? status : storeBytes(item, TV5_VID_DATA_SIZE, littleEndian32(size));
}

uint16_t readU16(const Item& item, uint16_t vid, bool& present) {
    uint8_t bytes[2] = {0, 0};
    const Value* value = findValue(item, vid);
    present = value && readPart(*value, 0, bytes, 2) == 2;
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

std::string u16Bytes(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The first reference record of rid among the item's TID_REFERENCE children.
Item* findRecord(Item& item, uint16_t rid) {
    Group* group = findGroup(item, TV5_TID_REFERENCE);
    if (!group)
        return nullptr;
    for (Item* record : group->items) {
        bool present = false;
        if (readU16(*record, TV5_VID_RID, present) == rid && present)
            return record;
    }
    return nullptr;
}

// The key value of a record: its first value that is neither VID_RID nor VID_REF.
const Value* recordKey(const Item& record) {
    for (const Value& value : record.values) {
        if (value.vid != TV5_VID_RID && value.vid != TV5_VID_REF)
            return &value;
    }
    return nullptr;
}

// What a key is compared by: texts as text (so a Windows-1252 copy and a
// marked UTF-8 copy of one name match), other values as bytes.
std::string keyOf(const Value& value) {
    const SizeKind kind = vidInfo(value.vid).kind;
    if (kind == SizeKind::Variable || kind == SizeKind::LongVariable)
        return valueTextUtf8(value.bytes);
    return value.bytes;
}

// The first item of the record's store, in tree order, with the record's TID
// and an equal key. Lookups are cached per (TID, key VID) until the store changes.
Item* resolve(Item& record) {
    bool present = false;
    const uint16_t tid = readU16(record, TV5_VID_REF, present);
    const Value* key = recordKey(record);
    if (!present || !key || key->onDisk())
        return nullptr;
    Session& session = *record.session;
    auto& cache = session.referenceCache;
    if (cache.generation != session.generation) {
        cache.byTidVid.clear();
        cache.generation = session.generation;
    }
    const uint32_t slot = static_cast<uint32_t>(tid) << 16 | key->vid;
    auto found = cache.byTidVid.find(slot);
    if (found == cache.byTidVid.end()) {
        auto& index = cache.byTidVid[slot];
        walk(*session.root, [&](Item& item) {
            if (item.tid == tid) {
                const Value* value = findValue(item, key->vid);
                if (value && !value->onDisk())
                    index.emplace(keyOf(*value), &item);
            }
            return true;
        });
        found = cache.byTidVid.find(slot);
    }
    auto target = found->second.find(keyOf(*key));
    return target == found->second.end() ? nullptr : target->second;
}

using Match = std::function<bool(const Item&)>;

Item* findShallowMatch(Item* item, uint16_t tid, const Match& match) {
    if (!isLive(item))
        return nullptr;
    Group* group = findGroup(*item, tid);
    if (!group)
        return nullptr;
    for (Item* child : group->items) {
        if (match(*child))
            return child;
    }
    return nullptr;
}

Item* findDeepMatch(Item* item, uint16_t tid, const Match& match) {
    if (!isLive(item))
        return nullptr;
    Item* found = nullptr;
    walk(*item, [&](Item& at) {
        if (&at != item && at.tid == tid && match(at))
            found = &at;
        return !found;
    });
    return found;
}

Match bytesMatch(uint16_t vid, const void* data, uint32_t size) {
    if (vid == 0)
        return [](const Item&) { return true; };
    std::string wanted;
    if (data)
        wanted.assign(static_cast<const char*>(data), size ? size : std::strlen(static_cast<const char*>(data)) + 1);
    return [vid, wanted](const Item& item) {
        std::string bytes;
        return valueBytes(item, vid, bytes) && bytes == wanted;
    };
}

Match textMatch(uint16_t vid, std::string wanted) {
    return [vid, wanted = std::move(wanted)](const Item& item) {
        std::string bytes;
        return valueBytes(item, vid, bytes) && valueTextUtf8(bytes) == wanted;
    };
}

// Copies every value of source onto destination.
int32_t copyAllValues(const Item& source, Item& destination) {
    for (const Value& value : source.values) {
        std::string bytes;
        if (!loadBytes(value, bytes))
            return fail(&destination, TV5_E_IO, "A value of the source could not be read");
        Value& target = valueFor(destination, value.vid);
        target.disk.reset();
        target.bytes = std::move(bytes);
    }
    touch(*destination.session);
    return TV5_OK;
}

// Memory saves ask the size first: the save then writes the image measured, when
// nothing changed in between.
std::shared_ptr<const ImageWriter> takeMeasuredImage(Session& session) {
    auto measured = std::static_pointer_cast<const ImageWriter>(std::move(session.measuredImage));
    session.measuredImage.reset();
    return session.measuredGeneration == session.generation ? measured : nullptr;
}

template <class Fill>
uint32_t fillList(uint32_t count, uint16_t* out, uint32_t capacity, Fill fill) {
    if (out) {
        for (uint32_t i = 0; i < std::min(count, capacity); ++i)
            out[i] = fill(i);
    }
    return count;
}

}  // namespace

/* ---- Sessions ---- */

TV5_SESSION TV5_newSession(void) {
    try {
        auto session = std::make_unique<Session>();
        session->root = &newRoot(*session);
        return session.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int32_t TV5_addRefCount(TV5_SESSION session) {
    return session ? ++session->references : 0;
}

int32_t TV5_remRefCount(TV5_SESSION session) {
    if (!session)
        return 0;
    const int32_t left = --session->references;
    if (left <= 0)
        delete session;
    return std::max(left, 0);
}

int32_t TV5_open(TV5_SESSION session, const TV5_DESCRIPTOR* source) {
    if (!session)
        return TV5_E_ARGUMENT;
    if (!source)
        return fail(session, TV5_E_ARGUMENT, "No descriptor");
    try {
        std::string error;
        std::unique_ptr<ImageSource> image = sourceOf(*source, error);
        if (!image)
            return fail(session, TV5_E_IO, error);
        ParseResult parsed = parseImage(*session, *image, (source->kind & TV5_OPTION_VERIFY) != 0);
        if (!parsed.root)
            return fail(session, TV5_E_FORMAT, parsed.error);
        deleteSubtree(*session->root);
        session->root = parsed.root;
        session->disk = image->disk();
        bool anyOnDisk = false;
        walk(*parsed.root, [&](Item& item) {
            for (const Value& value : item.values)
                anyOnDisk = anyOnDisk || value.onDisk();
            return !anyOnDisk;
        });
        if (!anyOnDisk)
            session->disk.reset();
        touch(*session);
        return TV5_OK;
    } catch (const std::bad_alloc&) {
        return fail(session, TV5_E_FAILED, "Out of memory while reading the store");
    }
}

int32_t TV5_save(TV5_SESSION session, const TV5_DESCRIPTOR* target) {
    if (!session)
        return TV5_E_ARGUMENT;
    if (!target)
        return fail(session, TV5_E_ARGUMENT, "No descriptor");
    try {
        std::shared_ptr<const ImageWriter> measured = takeMeasuredImage(*session);
        const ImageWriter& writer = measured ? *measured : *(measured = std::make_shared<ImageWriter>(*session->root));
        std::string error;
        switch (target->kind & TV5_KIND_MASK) {
            case TV5_KIND_MEMORY: {
                if (!target->data || target->length < writer.size())
                    return fail(session, TV5_E_ARGUMENT, "The memory block is smaller than the store");
                MemorySink sink(reinterpret_cast<void*>(static_cast<uintptr_t>(target->data)), target->length);
                return writer.write(sink, error) ? TV5_OK : fail(session, TV5_E_IO, error);
            }
            case TV5_KIND_FILE: {
                if (!target->data)
                    return fail(session, TV5_E_ARGUMENT, "No file name");
                std::string tempDir;
                {
                    std::lock_guard lock(tempDirMutex);
                    tempDir = globalTempDir;
                }
                return saveFileAtomically(descriptorPath(*target), tempDir, writer, error)
                           ? TV5_OK
                           : fail(session, TV5_E_IO, error);
            }
            case TV5_KIND_HANDLE:
                return saveToDescriptor(static_cast<int>(target->data), writer, error) ? TV5_OK
                                                                                       : fail(session, TV5_E_IO, error);
            default:
                return fail(session, TV5_E_UNSUPPORTED, "Unsupported descriptor kind " + std::to_string(target->kind));
        }
    } catch (const std::bad_alloc&) {
        return fail(session, TV5_E_FAILED, "Out of memory while writing the store");
    }
}

uint64_t TV5_saveSize(TV5_SESSION session, const TV5_DESCRIPTOR*) {
    if (!session)
        return 0;
    try {
        auto writer = std::make_shared<ImageWriter>(*session->root);
        session->measuredImage = writer;
        session->measuredGeneration = session->generation;
        return writer->size();
    } catch (const std::bad_alloc&) {
        fail(session, TV5_E_FAILED, "Out of memory while measuring the store");
        return 0;
    }
}

int32_t TV5_fileType(TV5_SESSION session) {
    return session ? TV5_FILE_STORE : TV5_FILE_NONE;
}

TV5_ITEM TV5_getRoot(TV5_SESSION session) {
    return session ? session->root : nullptr;
}

int32_t TV5_lastError(TV5_SESSION session) {
    return session ? session->lastError : TV5_E_ARGUMENT;
}

const char* TV5_lastErrorString(TV5_SESSION session) {
    return session ? session->lastErrorText.c_str() : "No session";
}

static int32_t setGlobalTempDirUnguarded(const uint16_t* path) {
    std::lock_guard lock(tempDirMutex);
    globalTempDir = utf16ToUtf8(wideText(path));
    return TV5_OK;
}

int32_t TV5_isStreamed(TV5_SESSION session) {
    return session && session->disk;
}

static int32_t moveToRamUnguarded(TV5_SESSION session) {
    if (!session)
        return TV5_E_ARGUMENT;
    bool loaded = true;
    walk(*session->root, [&](Item& item) {
        for (Value& value : item.values)
            loaded = moveToRam(value) && loaded;
        return true;
    });
    if (!loaded)
        return fail(session, TV5_E_FORMAT, "A large value of the store is damaged on disk");
    session->disk.reset();
    return TV5_OK;
}

/* ---- Items ---- */

TV5_SESSION TV5_getItemSession(TV5_ITEM item) {
    return item ? item->session : nullptr;
}

uint32_t TV5_getItemCount(TV5_ITEM item, TV5_TID tid) {
    const Group* group = item ? findGroup(*item, tid) : nullptr;
    return group ? static_cast<uint32_t>(group->items.size()) : 0;
}

TV5_ITEM TV5_getItem(TV5_ITEM item, TV5_TID tid, uint32_t index) {
    const Group* group = item ? findGroup(*item, tid) : nullptr;
    return group && index < group->items.size() ? group->items[index] : nullptr;
}

TV5_TID TV5_getTid(TV5_ITEM item, int32_t* index) {
    if (index)
        *index = item && item->group ? static_cast<int32_t>(item->index) : -1;
    return item ? item->tid : 0;
}

TV5_ITEM TV5_getParent(TV5_ITEM item) {
    return item ? item->parent : nullptr;
}

int32_t TV5_isItemDetached(TV5_ITEM item) {
    return !item || isDetached(*item);
}

static int32_t appendItemsUnguarded(TV5_ITEM item, TV5_TID tid, uint32_t count) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::appendItems))
        return hook->appendItems(hook->context, item, tid, count);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!isLive(item))
        return fail(item, TV5_E_DETACHED, "The item has been deleted");
    Session& session = *item->session;
    ItemPool& pool = *session.pools.back();
    Group& group = groupFor(*item, tid);
    const size_t needed = group.items.size() + count;
    if (needed > group.items.capacity())
        group.items.reserve(std::max(needed, group.items.capacity() * 2));
    for (uint32_t i = 0; i < count; ++i)
        attach(newItem(pool, session, tid), group);
    touch(session);
    return TV5_OK;
}

static int32_t deleteItemUnguarded(TV5_ITEM item) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::deleteItem))
        return hook->deleteItem(hook->context, item);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!item->parent)
        return fail(item, TV5_E_ARGUMENT, "The root cannot be deleted");
    if (!isLive(item))
        return fail(item, TV5_E_DETACHED, "The item has been deleted");
    deleteSubtree(*item);
    touch(*item->session);
    return TV5_OK;
}

static int32_t deleteItemsUnguarded(TV5_ITEM item, TV5_TID tid) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::deleteItems))
        return hook->deleteItems(hook->context, item, tid);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (Group* group = findGroup(*item, tid)) {
        // From the last, so that no deletion moves the children after it.
        const std::vector<Item*> children = group->items;
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            deleteSubtree(**child);
    }
    touch(*item->session);
    return TV5_OK;
}

int32_t TV5_detachItem(TV5_ITEM item) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::detachItem))
        return hook->detachItem(hook->context, item);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!item->parent)
        return fail(item, TV5_E_ARGUMENT, "The root cannot be detached");
    if (!item->group)
        return fail(item, TV5_E_DETACHED, "The item is already detached");
    unlink(*item);
    item->state = ItemState::Detached;
    touch(*item->session);
    return TV5_OK;
}

static int32_t restoreItemUnguarded(TV5_ITEM item) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::restoreItem))
        return hook->restoreItem(hook->context, item);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (item->state != ItemState::Detached || !item->parent)
        return fail(item, TV5_E_DETACHED, "Only a detached item can be restored");
    if (!isLive(item->parent))
        return fail(item, TV5_E_DETACHED, "The item's parent has been deleted");
    attach(*item, *item->parent);
    touch(*item->session);
    return TV5_OK;
}

int32_t TV5_moveItem(TV5_ITEM item, uint32_t newIndex) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::moveItem))
        return hook->moveItem(hook->context, item, newIndex);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!item->group)
        return fail(item, TV5_E_DETACHED, "A detached item has no place to move to");
    moveInGroup(*item, newIndex);
    touch(*item->session);
    return TV5_OK;
}

static TV5_ITEM copyItemUnguarded(TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyItem))
        return hook->copyItem(hook->context, source, destination);
    if (!isLive(source) || !isLive(destination)) {
        fail(destination, TV5_E_NULL_ITEM, "Copy of a missing or deleted item");
        return nullptr;
    }
    std::string error;
    Item* copy = copySubtree(*source, *destination->session, error);
    if (!copy) {
        fail(destination, TV5_E_IO, error);
        return nullptr;
    }
    attach(*copy, *destination);
    touch(*destination->session);
    return copy;
}

static int32_t copyContentsUnguarded(TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyContents))
        return hook->copyContents(hook->context, source, destination);
    if (!isLive(source) || !isLive(destination))
        return destination ? fail(destination, TV5_E_NULL_ITEM, "Copy of a missing or deleted item") : TV5_E_NULL_ITEM;
    // Copies are made before any is attached, so copying into one's own subtree ends.
    std::vector<Item*> copies;
    std::string error;
    for (const Group* group : source->groups) {
        for (const Item* child : group->items) {
            Item* copy = copySubtree(*child, *destination->session, error);
            if (!copy) {
                for (Item* made : copies)
                    deleteSubtree(*made);
                return fail(destination, TV5_E_IO, error);
            }
            copies.push_back(copy);
        }
    }
    const int32_t status = copyAllValues(*source, *destination);
    for (Item* copy : copies) {
        if (status == TV5_OK)
            attach(*copy, *destination);
        else
            deleteSubtree(*copy);
    }
    touch(*destination->session);
    return status;
}

static int32_t changeTidUnguarded(TV5_ITEM item, TV5_TID tid) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::changeTid))
        return hook->changeTid(hook->context, item, tid);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!item->parent)
        return fail(item, TV5_E_ARGUMENT, "The root's type id cannot change");
    if (!isLive(item))
        return fail(item, TV5_E_DETACHED, "The item has been deleted");
    if (item->tid == tid)
        return TV5_OK;
    if (item->group) {
        unlink(*item);
        item->tid = tid;
        attach(*item, *item->parent);
    } else {
        item->tid = tid;
    }
    touch(*item->session);
    return TV5_OK;
}

static int32_t moveItemToRamUnguarded(TV5_ITEM item) {
    if (!item)
        return TV5_E_NULL_ITEM;
    for (Value& value : item->values) {
        if (!moveToRam(value))
            return fail(item, TV5_E_FORMAT, "A large value of the store is damaged on disk");
    }
    return TV5_OK;
}

int32_t TV5_setClientPtr(TV5_ITEM item, void* client) {
    if (!item)
        return TV5_E_NULL_ITEM;
    item->client = client;
    return TV5_OK;
}

/* ---- Groups ---- */

TV5_GROUP TV5_getGroup(TV5_ITEM item, TV5_TID tid) {
    Group* group = item ? findGroup(*item, tid) : nullptr;
    return group && !group->items.empty() ? group : nullptr;
}

TV5_GROUP TV5_itemParentGroup(TV5_ITEM item) {
    return item ? item->group : nullptr;
}

uint32_t TV5_groupItemCount(TV5_GROUP group) {
    return group ? static_cast<uint32_t>(group->items.size()) : 0;
}

TV5_ITEM TV5_groupItem(TV5_GROUP group, uint32_t index) {
    return group && index < group->items.size() ? group->items[index] : nullptr;
}

TV5_TID TV5_groupTid(TV5_GROUP group) {
    return group ? group->tid : 0;
}

int32_t TV5_groupIndex(TV5_GROUP group) {
    if (!group)
        return -1;
    const auto& order = group->parent->groups;
    const auto at = std::find(order.begin(), order.end(), group);
    return at == order.end() ? -1 : static_cast<int32_t>(at - order.begin());
}

int32_t TV5_moveGroupIndex(TV5_GROUP group, uint32_t newIndex) {
    const int32_t from = TV5_groupIndex(group);
    if (from < 0)
        return group ? fail(group->parent, TV5_E_ARGUMENT, "The group is empty") : TV5_E_ARGUMENT;
    auto& order = group->parent->groups;
    const auto to = static_cast<int32_t>(std::min<size_t>(newIndex, order.size() - 1));
    if (to < from)
        std::rotate(order.begin() + to, order.begin() + from, order.begin() + from + 1);
    else if (to > from)
        std::rotate(order.begin() + from, order.begin() + from + 1, order.begin() + to + 1);
    touch(*group->parent->session);
    return TV5_OK;
}

/* ---- Values ---- */

TV5_VALUE TV5_valueHandle(TV5_ITEM item, TV5_VID vid) {
    return item ? findValue(static_cast<const Item&>(*item), vid) : nullptr;
}

uint64_t TV5_getValueSize(TV5_ITEM item, TV5_VID vid) {
    const Value* value = item ? findValue(static_cast<const Item&>(*item), vid) : nullptr;
    return value ? value->size() : 0;
}

uint32_t TV5_getValue(TV5_ITEM item, TV5_VID vid, void* buffer, uint32_t size) {
    const Value* value = item ? findValue(static_cast<const Item&>(*item), vid) : nullptr;
    return value && buffer ? readPart(*value, 0, buffer, size) : 0;
}

static int32_t setValueUnguarded(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::setValue))
        return hook->setValue(hook->context, item, vid, data, size);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!data && size)
        return fail(item, TV5_E_ARGUMENT, "No data for a value");
    if (data && size == 0) {
        const VidInfo info = vidInfo(vid);
        size = info.kind == SizeKind::Fixed && info.size
                   ? info.size
                   : static_cast<uint32_t>(std::strlen(static_cast<const char*>(data)) + 1);
    }
    return storeBytes(item, vid, std::string(static_cast<const char*>(data), data ? size : 0));
}

static uint32_t getUtf8Unguarded(TV5_ITEM item, TV5_VID vid, char* buffer, uint32_t capacity) {
    std::string bytes;
    if (buffer && capacity)
        buffer[0] = '\0';
    if (!item || !valueBytes(*item, vid, bytes))
        return 0;
    const std::string text = valueTextUtf8(bytes);
    if (text.empty())
        return 0;
    const auto needed = static_cast<uint32_t>(std::min<size_t>(text.size() + 1, UINT32_MAX));
    if (buffer && capacity >= needed)
        std::memcpy(buffer, text.c_str(), needed);
    return needed;
}

static uint32_t getUtf16Unguarded(TV5_ITEM item, TV5_VID vid, uint16_t* buffer, uint32_t capacity) {
    std::string bytes;
    if (buffer && capacity)
        buffer[0] = 0;
    if (!item || !valueBytes(*item, vid, bytes))
        return 0;
    const std::u16string text = utf8ToUtf16(valueTextUtf8(bytes));
    if (text.empty())
        return 0;
    const auto needed = static_cast<uint32_t>(std::min<size_t>(text.size() + 1, UINT32_MAX));
    if (buffer && capacity >= needed)
        std::memcpy(buffer, text.c_str(), needed * sizeof(char16_t));
    return needed;
}

static int32_t setUtf8Unguarded(TV5_ITEM item, TV5_VID vid, const char* text) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::setUtf8))
        return hook->setUtf8(hook->context, item, vid, text);
    return storeBytes(item, vid, markedUtf8(text ? text : ""));
}

static int32_t setUtf16Unguarded(TV5_ITEM item, TV5_VID vid, const uint16_t* text) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::setUtf16))
        return hook->setUtf16(hook->context, item, vid, text);
    return storeBytes(item, vid, markedUtf8(utf16ToUtf8(wideText(text))));
}

int32_t TV5_deleteValue(TV5_ITEM item, TV5_VID vid) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::deleteValue))
        return hook->deleteValue(hook->context, item, vid);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (removeValue(*item, vid))
        touch(*item->session);
    return TV5_OK;
}

static int32_t insertDataUnguarded(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::insertData))
        return hook->insertData(hook->context, item, source, flags);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!source || flags != 0)
        return fail(item, TV5_E_UNSUPPORTED, "Data are inserted from a memory block or a file, without flags");
    std::string error;
    std::unique_ptr<ImageSource> image = sourceOf(*source, error);
    if (!image)
        return fail(item, TV5_E_IO, error);
    if (image->size() > UINT32_MAX)
        return fail(item, TV5_E_TOO_LONG, "A data block takes at most 4 GiB");
    std::string bytes(static_cast<size_t>(image->size()), '\0');
    if (!image->read(0, bytes.data(), bytes.size()))
        return fail(item, TV5_E_IO, "The data could not be read");
    return storeDataBlock(item, std::move(bytes));
}

static int32_t allocDataUnguarded(TV5_ITEM item, uint32_t size) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::allocData))
        return hook->allocData(hook->context, item, size);
    if (!item)
        return TV5_E_NULL_ITEM;
    return storeDataBlock(item, std::string(size, '\0'));
}

static int32_t writeValueUnguarded(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::writeValue))
        return hook->writeValue(hook->context, item, vid, offset, data, size);
    if (!item)
        return TV5_E_NULL_ITEM;
    if (!data && size)
        return fail(item, TV5_E_ARGUMENT, "No data for a value");
    if (offset > vidCapacity(vid) || size > vidCapacity(vid) - offset)
        return fail(item, TV5_E_TOO_LONG, "Value " + std::to_string(vid) + " cannot grow that far");
    std::string bytes;
    valueBytes(*item, vid, bytes);
    if (bytes.size() < offset + size)
        bytes.resize(static_cast<size_t>(offset + size), '\0');
    if (size)
        std::memcpy(bytes.data() + offset, data, size);
    return storeBytes(item, vid, std::move(bytes));
}

static const void* getValuePtrUnguarded(TV5_ITEM item, TV5_VID vid) {
    Value* value = item ? findValue(*item, vid) : nullptr;
    if (!value)
        return nullptr;
    if (!moveToRam(*value)) {
        fail(item, TV5_E_FORMAT, "A large value of the store is damaged on disk");
        return nullptr;
    }
    return value->bytes.empty() ? nullptr : value->bytes.data();
}

uint32_t TV5_readValue(TV5_SESSION, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size) {
    return value && buffer ? readPart(*value, offset, buffer, size) : 0;
}

static int32_t copyValueUnguarded(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyValue))
        return hook->copyValue(hook->context, vid, source, destination);
    if (!source || !destination)
        return TV5_E_NULL_ITEM;
    std::string bytes;
    if (!findValue(static_cast<const Item&>(*source), vid)) {
        if (removeValue(*destination, vid))
            touch(*destination->session);
        return TV5_OK;
    }
    if (!valueBytes(*source, vid, bytes))
        return fail(destination, TV5_E_IO, "A value of the source could not be read");
    return storeBytes(destination, vid, std::move(bytes));
}

static int32_t copyValuesUnguarded(TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyValues))
        return hook->copyValues(hook->context, source, destination);
    if (!source || !destination)
        return TV5_E_NULL_ITEM;
    if (!isLive(destination))
        return fail(destination, TV5_E_DETACHED, "The item has been deleted");
    return copyAllValues(*source, *destination);
}

static int32_t isValueEqualUnguarded(TV5_VID vid, TV5_ITEM a, TV5_ITEM b) {
    const Value* first = a ? findValue(static_cast<const Item&>(*a), vid) : nullptr;
    const Value* second = b ? findValue(static_cast<const Item&>(*b), vid) : nullptr;
    if (!first || !second)
        return !first && !second;
    std::string left;
    std::string right;
    return first->size() == second->size() && loadBytes(*first, left) && loadBytes(*second, right) && left == right;
}

static int32_t isValueEquivalentUnguarded(TV5_VID vid, TV5_ITEM a, TV5_ITEM b) {
    const SizeKind kind = vidInfo(vid).kind;
    if (kind != SizeKind::Variable && kind != SizeKind::LongVariable)
        return TV5_isValueEqual(vid, a, b);
    std::string left;
    std::string right;
    const bool hasLeft = a && valueBytes(*a, vid, left);
    const bool hasRight = b && valueBytes(*b, vid, right);
    return hasLeft == hasRight && valueTextUtf8(left) == valueTextUtf8(right);
}

int32_t TV5_areValuesEqual(TV5_ITEM a, TV5_ITEM b) {
    if (!a || !b || a->values.size() != b->values.size())
        return 0;
    for (size_t i = 0; i < a->values.size(); ++i) {
        if (a->values[i].vid != b->values[i].vid || !TV5_isValueEqual(a->values[i].vid, a, b))
            return 0;
    }
    return 1;
}

static uint32_t getValueHashUnguarded(TV5_ITEM item, TV5_VID vid) {
    std::string bytes;
    if (!item || !valueBytes(*item, vid, bytes))
        return 0;
    return crc32(bytes.data(), bytes.size());
}

uint32_t TV5_getValueList(TV5_ITEM item, uint16_t* vids, uint32_t capacity) {
    if (!item)
        return 0;
    return fillList(static_cast<uint32_t>(item->values.size()), vids, capacity,
                    [item](uint32_t i) { return item->values[i].vid; });
}

TV5_VID TV5_getValueListItem(TV5_ITEM item, uint32_t index) {
    return item && index < item->values.size() ? item->values[index].vid : 0;
}

uint32_t TV5_getTypeList(TV5_ITEM item, uint16_t* tids, uint32_t capacity) {
    if (!item)
        return 0;
    return fillList(static_cast<uint32_t>(item->groups.size()), tids, capacity,
                    [item](uint32_t i) { return item->groups[i]->tid; });
}

TV5_TID TV5_getTypeListItem(TV5_ITEM item, uint32_t index) {
    return item && index < item->groups.size() ? item->groups[index]->tid : 0;
}

int32_t TV5_vidType(TV5_VID vid) {
    return vidInfo(vid).type;
}

uint32_t TV5_vidSize(TV5_VID vid, TV5_ITEM) {
    return vidInfo(vid).size;
}

int32_t TV5_isVariableSize(TV5_VID vid) {
    return vidInfo(vid).kind == SizeKind::Variable;
}

int32_t TV5_isLongVariableSize(TV5_VID vid) {
    return vidInfo(vid).kind == SizeKind::LongVariable;
}

/* ---- References ---- */

static TV5_ITEM createReferenceUnguarded(TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::createReference))
        return hook->createReference(hook->context, item, rid, keyVid, target);
    if (!isLive(item) || !isLive(target)) {
        fail(item, TV5_E_NULL_ITEM, "A reference needs a referring item and a target");
        return nullptr;
    }
    std::string key;
    if (keyVid == TV5_VID_RID || keyVid == TV5_VID_REF || !valueBytes(*target, keyVid, key)) {
        fail(item, TV5_E_NOT_FOUND, "The target has no value " + std::to_string(keyVid) + " to be named by");
        return nullptr;
    }
    while (Item* old = findRecord(*item, rid))
        deleteSubtree(*old);
    Item& record = newItem(*item->session->pools.back(), *item->session, TV5_TID_REFERENCE);
    attach(record, *item);
    valueFor(record, TV5_VID_RID).bytes = u16Bytes(rid);
    valueFor(record, TV5_VID_REF).bytes = u16Bytes(target->tid);
    valueFor(record, keyVid).bytes = std::move(key);
    touch(*item->session);
    return &record;
}

static int32_t removeReferenceUnguarded(TV5_ITEM item, uint16_t rid) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::removeReference))
        return hook->removeReference(hook->context, item, rid);
    if (!item)
        return TV5_E_NULL_ITEM;
    bool removed = false;
    while (Item* record = findRecord(*item, rid)) {
        deleteSubtree(*record);
        removed = true;
    }
    if (!removed)
        return fail(item, TV5_E_NO_REFERENCE, "No reference " + std::to_string(rid));
    touch(*item->session);
    return TV5_OK;
}

static TV5_ITEM getReferenceUnguarded(TV5_ITEM item, uint16_t rid) {
    Item* record = isLive(item) ? findRecord(*item, rid) : nullptr;
    return record ? resolve(*record) : nullptr;
}

TV5_VID TV5_getReferenceVid(TV5_ITEM item, uint16_t rid) {
    const Item* record = item ? findRecord(*item, rid) : nullptr;
    const Value* key = record ? recordKey(*record) : nullptr;
    return key ? key->vid : 0;
}

static uint32_t findAllReferencesUnguarded(TV5_ITEM target, TV5_ITEM* records, uint32_t capacity) {
    if (!isLive(target))
        return 0;
    uint32_t count = 0;
    walk(*target->session->root, [&](Item& item) {
        if (item.tid == TV5_TID_REFERENCE && resolve(item) == target) {
            if (records && count < capacity)
                records[count] = &item;
            ++count;
        }
        return true;
    });
    return count;
}

/* ---- Searches ---- */

static TV5_ITEM findShallowUnguarded(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const void* data, uint32_t size) {
    return findShallowMatch(item, tid, bytesMatch(vid, data, size));
}

static TV5_ITEM findShallowUtf8Unguarded(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const char* text) {
    return findShallowMatch(item, tid, textMatch(vid, text ? text : ""));
}

static TV5_ITEM findShallowUtf16Unguarded(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const uint16_t* text) {
    return findShallowMatch(item, tid, textMatch(vid, utf16ToUtf8(wideText(text))));
}

static TV5_ITEM findUnguarded(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const void* data, uint32_t size) {
    return findDeepMatch(item, tid, bytesMatch(vid, data, size));
}

static TV5_ITEM findUtf8Unguarded(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const char* text) {
    return findDeepMatch(item, tid, textMatch(vid, text ? text : ""));
}

static TV5_ITEM findUtf16Unguarded(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const uint16_t* text) {
    return findDeepMatch(item, tid, textMatch(vid, utf16ToUtf8(wideText(text))));
}

/* ---- Bookmarks ---- */

static int32_t createBookmarkUnguarded(TV5_SESSION session, TV5_ITEM item) {
    if (!session || !isLive(item) || item->session != session)
        return -1;
    const int32_t bookmark = session->nextBookmark++;
    session->bookmarks.emplace(bookmark, item);
    return bookmark;
}

TV5_ITEM TV5_getBookmark(TV5_SESSION session, int32_t bookmark) {
    if (!session)
        return nullptr;
    const auto found = session->bookmarks.find(bookmark);
    return found != session->bookmarks.end() && isLive(found->second) ? found->second : nullptr;
}

int32_t TV5_removeBookmark(TV5_SESSION session, int32_t bookmark) {
    if (!session)
        return TV5_E_ARGUMENT;
    return session->bookmarks.erase(bookmark)
               ? TV5_OK
               : fail(session, TV5_E_NOT_FOUND, "No bookmark " + std::to_string(bookmark));
}

/* ---- Streams ---- */

static TV5_STREAM createStreamUnguarded(TV5_SESSION session) {
    if (!session)
        return nullptr;
    session->streams.push_back(std::make_unique<TV5_StreamRec>());
    session->streams.back()->session = session;
    return session->streams.back().get();
}

uint32_t TV5_readStream(TV5_STREAM stream, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size) {
    return stream && value && buffer ? readPart(*value, offset, buffer, size) : 0;
}

int32_t TV5_destroyStream(TV5_SESSION session, TV5_STREAM stream) {
    if (!session)
        return TV5_E_ARGUMENT;
    auto& streams = session->streams;
    const auto found =
        std::find_if(streams.begin(), streams.end(), [stream](const auto& s) { return s.get() == stream; });
    if (found == streams.end())
        return fail(session, TV5_E_NOT_FOUND, "No such stream");
    streams.erase(found);
    return TV5_OK;
}

/* ---- Undo ---- */

int32_t TV5_isUndoEnabled(TV5_SESSION session) {
    return session && session->undoEnabled;
}

int32_t TV5_enableUndo(TV5_SESSION session, int32_t enable) {
    if (!session)
        return 0;
    const bool previous = session->undoEnabled;
    session->undoEnabled = enable != 0;
    return previous;
}

int32_t TV5_setUndoHook(TV5_SESSION session, const TV5_UNDO_HOOK* hook) {
    if (!session)
        return TV5_E_ARGUMENT;
    if (hook)
        session->hook = *hook;
    else
        session->hook.reset();
    return TV5_OK;
}

/* ---- Functions that allocate: running out of memory is a status, never an exception ---- */

int32_t TV5_appendItems(TV5_ITEM item, TV5_TID tid, uint32_t count) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return appendItemsUnguarded(item, tid, count); });
}

int32_t TV5_insertData(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return insertDataUnguarded(item, source, flags); });
}

int32_t TV5_allocData(TV5_ITEM item, uint32_t size) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return allocDataUnguarded(item, size); });
}

int32_t TV5_writeValue(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return writeValueUnguarded(item, vid, offset, data, size); });
}

int32_t TV5_setValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return setValueUnguarded(item, vid, data, size); });
}

TV5_ITEM TV5_copyItem(TV5_ITEM source, TV5_ITEM destination) {
    return guarded<TV5_ITEM>(destination ? destination->session : nullptr, nullptr,
                             [&] { return copyItemUnguarded(source, destination); });
}

int32_t TV5_copyContents(TV5_ITEM source, TV5_ITEM destination) {
    return guarded<int32_t>(destination ? destination->session : nullptr, TV5_E_FAILED,
                            [&] { return copyContentsUnguarded(source, destination); });
}

int32_t TV5_copyValues(TV5_ITEM source, TV5_ITEM destination) {
    return guarded<int32_t>(destination ? destination->session : nullptr, TV5_E_FAILED,
                            [&] { return copyValuesUnguarded(source, destination); });
}

int32_t TV5_copyValue(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) {
    return guarded<int32_t>(destination ? destination->session : nullptr, TV5_E_FAILED,
                            [&] { return copyValueUnguarded(vid, source, destination); });
}

int32_t TV5_setUtf8(TV5_ITEM item, TV5_VID vid, const char* text) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return setUtf8Unguarded(item, vid, text); });
}

int32_t TV5_setUtf16(TV5_ITEM item, TV5_VID vid, const uint16_t* text) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return setUtf16Unguarded(item, vid, text); });
}

TV5_ITEM TV5_createReference(TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return createReferenceUnguarded(item, rid, keyVid, target); });
}

const void* TV5_getValuePtr(TV5_ITEM item, TV5_VID vid) {
    return guarded<const void*>(item ? item->session : nullptr, nullptr,
                                [&] { return getValuePtrUnguarded(item, vid); });
}

int32_t TV5_moveItemToRam(TV5_ITEM item) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED, [&] { return moveItemToRamUnguarded(item); });
}

int32_t TV5_moveToRam(TV5_SESSION session) {
    return guarded<int32_t>(session, TV5_E_FAILED, [&] { return moveToRamUnguarded(session); });
}

uint32_t TV5_getUtf8(TV5_ITEM item, TV5_VID vid, char* buffer, uint32_t capacity) {
    return guarded<uint32_t>(item ? item->session : nullptr, 0,
                             [&] { return getUtf8Unguarded(item, vid, buffer, capacity); });
}

uint32_t TV5_getUtf16(TV5_ITEM item, TV5_VID vid, uint16_t* buffer, uint32_t capacity) {
    return guarded<uint32_t>(item ? item->session : nullptr, 0,
                             [&] { return getUtf16Unguarded(item, vid, buffer, capacity); });
}

uint32_t TV5_findAllReferences(TV5_ITEM target, TV5_ITEM* records, uint32_t capacity) {
    return guarded<uint32_t>(target ? target->session : nullptr, 0,
                             [&] { return findAllReferencesUnguarded(target, records, capacity); });
}

TV5_ITEM TV5_getReference(TV5_ITEM item, uint16_t rid) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr, [&] { return getReferenceUnguarded(item, rid); });
}

TV5_STREAM TV5_createStream(TV5_SESSION session) {
    return guarded<TV5_STREAM>(session, nullptr, [&] { return createStreamUnguarded(session); });
}

int32_t TV5_createBookmark(TV5_SESSION session, TV5_ITEM item) {
    return guarded<int32_t>(session, -1, [&] { return createBookmarkUnguarded(session, item); });
}

int32_t TV5_isValueEqual(TV5_VID vid, TV5_ITEM a, TV5_ITEM b) {
    return guarded<int32_t>(a ? a->session : nullptr, 0, [&] { return isValueEqualUnguarded(vid, a, b); });
}

int32_t TV5_isValueEquivalent(TV5_VID vid, TV5_ITEM a, TV5_ITEM b) {
    return guarded<int32_t>(a ? a->session : nullptr, 0, [&] { return isValueEquivalentUnguarded(vid, a, b); });
}

uint32_t TV5_getValueHash(TV5_ITEM item, TV5_VID vid) {
    return guarded<uint32_t>(item ? item->session : nullptr, 0, [&] { return getValueHashUnguarded(item, vid); });
}

TV5_ITEM TV5_find(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const void* data, uint32_t size) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return findUnguarded(item, tid, vid, data, size); });
}

TV5_ITEM TV5_findUtf8(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const char* text) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return findUtf8Unguarded(item, tid, vid, text); });
}

TV5_ITEM TV5_findUtf16(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const uint16_t* text) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return findUtf16Unguarded(item, tid, vid, text); });
}

TV5_ITEM TV5_findShallow(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const void* data, uint32_t size) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return findShallowUnguarded(item, tid, vid, data, size); });
}

TV5_ITEM TV5_findShallowUtf8(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const char* text) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return findShallowUtf8Unguarded(item, tid, vid, text); });
}

TV5_ITEM TV5_findShallowUtf16(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const uint16_t* text) {
    return guarded<TV5_ITEM>(item ? item->session : nullptr, nullptr,
                             [&] { return findShallowUtf16Unguarded(item, tid, vid, text); });
}

int32_t TV5_setGlobalTempDir(const uint16_t* path) {
    return guarded<int32_t>(nullptr, TV5_E_FAILED, [&] { return setGlobalTempDirUnguarded(path); });
}

int32_t TV5_deleteItems(TV5_ITEM item, TV5_TID tid) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return deleteItemsUnguarded(item, tid); });
}

int32_t TV5_changeTid(TV5_ITEM item, TV5_TID tid) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return changeTidUnguarded(item, tid); });
}

int32_t TV5_restoreItem(TV5_ITEM item) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED, [&] { return restoreItemUnguarded(item); });
}

int32_t TV5_deleteItem(TV5_ITEM item) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED, [&] { return deleteItemUnguarded(item); });
}

int32_t TV5_removeReference(TV5_ITEM item, uint16_t rid) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return removeReferenceUnguarded(item, rid); });
}
