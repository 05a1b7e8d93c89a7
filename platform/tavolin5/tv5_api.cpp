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
        std::lock_guard lock(session->errorMutex);
        session->lastError = code;
        session->lastErrorText = std::move(text);
    }
    return code;
}

int32_t fail(Item* item, int32_t code, std::string text) {
    return fail(item ? item->session : nullptr, code, std::move(text));
}

// Records why a value could not be read; answers the code.
int32_t readFailure(Session* session, int32_t code) {
    return fail(session, code,
                code == TV5_E_FORMAT ? "A large value of the store is damaged on disk"
                                     : "A large value of the store could not be read from disk");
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

// TV5_E_NULL_ITEM without an item, TV5_E_DETACHED for a deleted one, else TV5_OK.
int32_t requireLive(Item* item) {
    if (!item)
        return TV5_E_NULL_ITEM;
    return isLive(item) ? TV5_OK : fail(item, TV5_E_DETACHED, "The item has been deleted");
}

// The same for the two items of a copy; failures are the destination's.
int32_t requireLive(Item* source, Item* destination) {
    if (!source || !destination)
        return fail(destination ? destination : source, TV5_E_NULL_ITEM, "A copy needs a source and a destination");
    if (!isLive(source) || !isLive(destination))
        return fail(destination, TV5_E_DETACHED, "A copy from or onto a deleted item");
    return TV5_OK;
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

std::string tempDir() {
    std::lock_guard lock(tempDirMutex);
    return globalTempDir;
}

// The source a descriptor names: TV5_OK, or the failure with its text.
int32_t sourceOf(const TV5_DESCRIPTOR& descriptor, std::unique_ptr<ImageSource>& source, std::string& error) {
    uint64_t size = 0;
    std::shared_ptr<DiskFile> file;
    switch (descriptor.kind & TV5_KIND_MASK) {
        case TV5_KIND_MEMORY:
            if (!descriptor.data && descriptor.length) {
                error = "No memory block";
                return TV5_E_ARGUMENT;
            }
            source = std::make_unique<MemorySource>(descriptorMemory(descriptor), descriptor.length);
            return TV5_OK;
        case TV5_KIND_FILE:
            if (!descriptor.data) {
                error = "No file name";
                return TV5_E_ARGUMENT;
            }
            file = openForReading(descriptorPath(descriptor), size, error);
            break;
        case TV5_KIND_HANDLE:
            file = adoptDescriptor(static_cast<int>(descriptor.data), size, error);
            break;
        default:
            error = "Unsupported descriptor kind " + std::to_string(descriptor.kind);
            return TV5_E_UNSUPPORTED;
    }
    if (!file)
        return TV5_E_IO;
    source = std::make_unique<FileSource>(std::move(file), size);
    return TV5_OK;
}

// The bytes of a value, loaded from disk when needed: TV5_OK, TV5_E_NOT_FOUND
// when absent, or the failure of reading it.
int32_t valueBytes(const Item& item, uint16_t vid, std::string& bytes) {
    const Value* value = item.values.find(vid);
    return value ? loadBytes(*value, bytes) : TV5_E_NOT_FOUND;
}

// Part of a value into a buffer; a failure to read it is recorded in session.
uint32_t readInto(Session* session, const Value& value, uint64_t offset, void* buffer, uint32_t size) {
    const uint64_t total = sizeOf(value);
    if (offset >= total || size == 0)
        return 0;
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(size, total - offset));
    const int32_t status = readPart(value, offset, buffer, count);
    return status == TV5_OK ? count : (readFailure(session, status), 0);
}

int32_t storeBytes(Item* item, uint16_t vid, std::string_view bytes) {
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    if (bytes.size() > vidCapacity(vid))
        return fail(item, TV5_E_TOO_LONG,
                    "Value " + std::to_string(vid) + " takes at most " + std::to_string(vidCapacity(vid)) + " bytes");
    item->values.set(vid, bytes);
    touch(*item->session);
    return TV5_OK;
}

std::string littleEndian32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The data block and its size, set together.
int32_t storeDataBlock(Item* item, std::string_view bytes) {
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    if (bytes.size() > UINT32_MAX)
        return fail(item, TV5_E_TOO_LONG, "A data block takes at most 4 GiB");
    const std::string size = littleEndian32(static_cast<uint32_t>(bytes.size()));
    ValueDraft values;
    values.add(TV5_VID_DATA, bytes);
    values.add(TV5_VID_DATA_SIZE, size);
    values.storeIn(item->values);
    touch(*item->session);
    return TV5_OK;
}

uint16_t readU16(const Item& item, uint16_t vid, bool& present) {
    uint8_t bytes[2] = {0, 0};
    const Value* value = item.values.find(vid);
    present = value && sizeOf(*value) >= 2 && readPart(*value, 0, bytes, 2) == TV5_OK;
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
// marked UTF-8 copy of one name match), other values as bytes. None when
// the value cannot be read.
std::optional<std::string> keyOf(const Value& value) {
    std::string bytes;
    if (loadBytes(value, bytes) != TV5_OK)
        return std::nullopt;
    const SizeKind kind = vidInfo(value.vid).kind;
    if (kind == SizeKind::Variable || kind == SizeKind::LongVariable)
        return valueTextUtf8(bytes);
    return bytes;
}

// The first item of the record's store, in tree order, with the record's TID
// and an equal key. Lookups are cached per (TID, key VID) until the store changes.
Item* resolve(Item& record) {
    bool present = false;
    const uint16_t tid = readU16(record, TV5_VID_REF, present);
    const Value* key = recordKey(record);
    std::optional<std::string> wanted = key ? keyOf(*key) : std::nullopt;
    if (!present || !wanted)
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
            const Value* value = item.tid == tid ? item.values.find(key->vid) : nullptr;
            if (value) {
                if (std::optional<std::string> text = keyOf(*value))
                    index.emplace(std::move(*text), &item);
            }
            return true;
        });
        found = cache.byTidVid.find(slot);
    }
    auto target = found->second.find(*wanted);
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
        return valueBytes(item, vid, bytes) == TV5_OK && bytes == wanted;
    };
}

Match textMatch(uint16_t vid, std::string wanted) {
    return [vid, wanted = std::move(wanted)](const Item& item) {
        std::string bytes;
        return valueBytes(item, vid, bytes) == TV5_OK && valueTextUtf8(bytes) == wanted;
    };
}

// Copies every value of source onto destination.
int32_t copyAllValues(const Item& source, Item& destination) {
    if (const int32_t status = destination.values.copyFrom(source.values); status != TV5_OK)
        return readFailure(destination.session, status);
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
        std::unique_ptr<ImageSource> image;
        if (const int32_t status = sourceOf(*source, image, error); status != TV5_OK)
            return fail(session, status, error);
        if ((source->kind & TV5_KIND_MASK) == TV5_KIND_FILE)
            removeStaleTemporaries(descriptorPath(*source), tempDir());
        ParseResult parsed = parseImage(*session, *image, (source->kind & TV5_OPTION_VERIFY) != 0);
        if (!parsed.root)
            return fail(session, TV5_E_FORMAT, parsed.error);
        deleteSubtree(*session->root);
        session->root = parsed.root;
        session->disk = parsed.leftOnDisk ? image->disk() : nullptr;
        touch(*session);
        return TV5_OK;
    } catch (const std::bad_alloc&) {
        return fail(session, TV5_E_FAILED, "Out of memory while reading the store");
    } catch (const std::length_error&) {
        return fail(session, TV5_E_TOO_LONG, "The store is too large for this machine");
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
            case TV5_KIND_FILE:
                if (!target->data)
                    return fail(session, TV5_E_ARGUMENT, "No file name");
                return saveFileAtomically(descriptorPath(*target), tempDir(), writer, error)
                           ? TV5_OK
                           : fail(session, TV5_E_IO, error);
            case TV5_KIND_HANDLE: {
                const int fd = static_cast<int>(target->data);
                if (!saveToDescriptor(fd, writer, error))
                    return fail(session, TV5_E_IO, error);
                // Its values were brought into memory before the file was overwritten.
                if (session->disk && session->disk->isFileOf(fd))
                    session->disk.reset();
                return TV5_OK;
            }
            default:
                return fail(session, TV5_E_UNSUPPORTED, "Unsupported descriptor kind " + std::to_string(target->kind));
        }
    } catch (const std::bad_alloc&) {
        return fail(session, TV5_E_FAILED, "Out of memory while writing the store");
    } catch (const std::length_error&) {
        return fail(session, TV5_E_TOO_LONG, "The store is too large for this machine");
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
    if (!session)
        return TV5_E_ARGUMENT;
    std::lock_guard lock(session->errorMutex);
    return session->lastError;
}

const char* TV5_lastErrorString(TV5_SESSION session) {
    if (!session)
        return "No session";
    // A copy per thread: a stream of another thread may record a failure meanwhile.
    thread_local std::string text;
    std::lock_guard lock(session->errorMutex);
    text = session->lastErrorText;
    return text.c_str();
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
    int32_t status = TV5_OK;
    walk(*session->root, [&](Item& item) {
        for (const Value& value : item.values) {
            if (isLarge(value) && status == TV5_OK)
                status = largeOf(value)->load();
        }
        return status == TV5_OK;
    });
    if (status != TV5_OK)
        return readFailure(session, status);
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
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    Session& session = *item->session;
    ItemPool& pool = *session.pools.back();
    // Everything the new items need is taken first: past it nothing can fail.
    pool.reserve(count);
    Group& group = roomFor(*item, tid, count);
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
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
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
    attach(*item, roomFor(*item->parent, item->tid, 1));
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
    if (requireLive(source, destination) != TV5_OK)
        return nullptr;
    Item* copy = nullptr;
    if (const int32_t status = copySubtree(*source, *destination->session, copy); status != TV5_OK) {
        readFailure(destination->session, status);
        return nullptr;
    }
    attach(*copy, roomFor(*destination, copy->tid, 1));
    touch(*destination->session);
    return copy;
}

static int32_t copyContentsUnguarded(TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyContents))
        return hook->copyContents(hook->context, source, destination);
    if (const int32_t status = requireLive(source, destination); status != TV5_OK)
        return status;
    // Copies are made, and room for them, before any is attached: copying into
    // one's own subtree ends, and a failure leaves destination as it was.
    std::vector<Item*> copies;
    for (const Group* group : groupsOf(*source)) {
        roomFor(*destination, group->tid, group->items.size());
        for (const Item* child : group->items) {
            Item* copy = nullptr;
            if (const int32_t status = copySubtree(*child, *destination->session, copy); status != TV5_OK) {
                for (Item* made : copies)
                    deleteSubtree(*made);
                return readFailure(destination->session, status);
            }
            copies.push_back(copy);
        }
    }
    if (const int32_t status = copyAllValues(*source, *destination); status != TV5_OK) {
        for (Item* made : copies)
            deleteSubtree(*made);
        return status;
    }
    for (Item* copy : copies)
        attach(*copy, *destination);
    touch(*destination->session);
    return TV5_OK;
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
        Group& group = roomFor(*item->parent, tid, 1);
        unlink(*item);
        item->tid = tid;
        attach(*item, group);
    } else {
        item->tid = tid;
    }
    touch(*item->session);
    return TV5_OK;
}

static int32_t moveItemToRamUnguarded(TV5_ITEM item) {
    if (!item)
        return TV5_E_NULL_ITEM;
    for (const Value& value : item->values) {
        if (!isLarge(value))
            continue;
        if (const int32_t status = largeOf(value)->load(); status != TV5_OK)
            return readFailure(item->session, status);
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
    const auto& order = groupsOf(*group->parent);
    const auto at = std::find(order.begin(), order.end(), group);
    return at == order.end() ? -1 : static_cast<int32_t>(at - order.begin());
}

int32_t TV5_moveGroupIndex(TV5_GROUP group, uint32_t newIndex) {
    const int32_t from = TV5_groupIndex(group);
    if (from < 0)
        return group ? fail(group->parent, TV5_E_ARGUMENT, "The group is empty") : TV5_E_ARGUMENT;
    auto& order = group->parent->children->order;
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
    return item ? item->values.find(vid) : nullptr;
}

uint64_t TV5_getValueSize(TV5_ITEM item, TV5_VID vid) {
    const Value* value = item ? item->values.find(vid) : nullptr;
    return value ? sizeOf(*value) : 0;
}

static uint32_t getValueUnguarded(TV5_ITEM item, TV5_VID vid, void* buffer, uint32_t size) {
    const Value* value = item ? item->values.find(vid) : nullptr;
    return value && buffer ? readInto(item->session, *value, 0, buffer, size) : 0;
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
    return storeBytes(item, vid, std::string_view(static_cast<const char*>(data), data ? size : 0));
}

// The text of a value as UTF-8; false when absent or unreadable (the failure recorded).
static bool readText(TV5_ITEM item, TV5_VID vid, std::string& text) {
    std::string bytes;
    const int32_t status = item ? valueBytes(*item, vid, bytes) : TV5_E_NULL_ITEM;
    if (status == TV5_E_IO || status == TV5_E_FORMAT)
        readFailure(item->session, status);
    if (status != TV5_OK)
        return false;
    text = valueTextUtf8(bytes);
    return true;
}

static uint32_t getUtf8Unguarded(TV5_ITEM item, TV5_VID vid, char* buffer, uint32_t capacity) {
    std::string text;
    if (buffer && capacity)
        buffer[0] = '\0';
    if (!readText(item, vid, text) || text.empty())
        return 0;
    const auto needed = static_cast<uint32_t>(std::min<size_t>(text.size() + 1, UINT32_MAX));
    if (buffer && capacity >= needed)
        std::memcpy(buffer, text.c_str(), needed);
    return needed;
}

static uint32_t getUtf16Unguarded(TV5_ITEM item, TV5_VID vid, uint16_t* buffer, uint32_t capacity) {
    std::string utf8;
    if (buffer && capacity)
        buffer[0] = 0;
    if (!readText(item, vid, utf8))
        return 0;
    const std::u16string text = utf8ToUtf16(utf8);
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

static int32_t deleteValueUnguarded(TV5_ITEM item, TV5_VID vid) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::deleteValue))
        return hook->deleteValue(hook->context, item, vid);
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    if (item->values.remove(vid))
        touch(*item->session);
    return TV5_OK;
}

static int32_t insertDataUnguarded(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::insertData))
        return hook->insertData(hook->context, item, source, flags);
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    if (!source)
        return fail(item, TV5_E_ARGUMENT, "No descriptor");
    if (flags != 0)
        return fail(item, TV5_E_UNSUPPORTED, "Data are inserted without flags");
    std::string error;
    std::unique_ptr<ImageSource> image;
    if (const int32_t status = sourceOf(*source, image, error); status != TV5_OK)
        return fail(item, status, error);
    if (image->size() > UINT32_MAX)
        return fail(item, TV5_E_TOO_LONG, "A data block takes at most 4 GiB");
    std::string bytes(static_cast<size_t>(image->size()), '\0');
    if (!image->read(0, bytes.data(), bytes.size()))
        return fail(item, TV5_E_IO, "The data could not be read");
    return storeDataBlock(item, bytes);
}

static int32_t allocDataUnguarded(TV5_ITEM item, uint32_t size) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::allocData))
        return hook->allocData(hook->context, item, size);
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    return storeDataBlock(item, std::string(size, '\0'));
}

static int32_t writeValueUnguarded(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::writeValue))
        return hook->writeValue(hook->context, item, vid, offset, data, size);
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
    if (!data && size)
        return fail(item, TV5_E_ARGUMENT, "No data for a value");
    if (offset > vidCapacity(vid) || size > vidCapacity(vid) - offset)
        return fail(item, TV5_E_TOO_LONG, "Value " + std::to_string(vid) + " cannot grow that far");
    std::string bytes;
    const int32_t status = valueBytes(*item, vid, bytes);
    if (status != TV5_OK && status != TV5_E_NOT_FOUND)
        return readFailure(item->session, status);
    if (bytes.size() < offset + size)
        bytes.resize(static_cast<size_t>(offset + size), '\0');
    if (size)
        std::memcpy(bytes.data() + offset, data, size);
    return storeBytes(item, vid, bytes);
}

static const void* getValuePtrUnguarded(TV5_ITEM item, TV5_VID vid) {
    const Value* value = item ? item->values.find(vid) : nullptr;
    if (!value)
        return nullptr;
    std::string_view bytes = isLarge(*value) ? std::string_view() : smallBytes(*value);
    if (isLarge(*value)) {
        const LargeValue& large = *largeOf(*value);
        if (const int32_t status = large.load(); status != TV5_OK) {
            readFailure(item->session, status);
            return nullptr;
        }
        bytes = large.bytes();
    }
    return bytes.empty() ? nullptr : bytes.data();
}

static uint32_t readValueUnguarded(TV5_SESSION session, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size) {
    return value && buffer ? readInto(session, *value, offset, buffer, size) : 0;
}

static int32_t copyValueUnguarded(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyValue))
        return hook->copyValue(hook->context, vid, source, destination);
    if (const int32_t status = requireLive(source, destination); status != TV5_OK)
        return status;
    std::string bytes;
    const int32_t status = valueBytes(*source, vid, bytes);
    if (status == TV5_E_NOT_FOUND) {
        if (destination->values.remove(vid))
            touch(*destination->session);
        return TV5_OK;
    }
    if (status != TV5_OK)
        return readFailure(destination->session, status);
    return storeBytes(destination, vid, bytes);
}

static int32_t copyValuesUnguarded(TV5_ITEM source, TV5_ITEM destination) {
    if (auto hook = hookFor(destination, &TV5_UNDO_HOOK::copyValues))
        return hook->copyValues(hook->context, source, destination);
    if (const int32_t status = requireLive(source, destination); status != TV5_OK)
        return status;
    return copyAllValues(*source, *destination);
}

// Both values' bytes; false when one is absent or unreadable (the failure recorded).
static bool bothValues(TV5_VID vid, TV5_ITEM a, TV5_ITEM b, std::string& left, std::string& right) {
    for (auto [item, bytes] : {std::pair{a, &left}, std::pair{b, &right}}) {
        const int32_t status = item ? valueBytes(*item, vid, *bytes) : TV5_E_NULL_ITEM;
        if (status == TV5_E_IO || status == TV5_E_FORMAT)
            readFailure(item->session, status);
        if (status != TV5_OK)
            return false;
    }
    return true;
}

static int32_t isValueEqualUnguarded(TV5_VID vid, TV5_ITEM a, TV5_ITEM b) {
    const Value* first = a ? a->values.find(vid) : nullptr;
    const Value* second = b ? b->values.find(vid) : nullptr;
    if (!first || !second)
        return !first && !second;
    std::string left;
    std::string right;
    return sizeOf(*first) == sizeOf(*second) && bothValues(vid, a, b, left, right) && left == right;
}

static int32_t isValueEquivalentUnguarded(TV5_VID vid, TV5_ITEM a, TV5_ITEM b) {
    const SizeKind kind = vidInfo(vid).kind;
    if (kind != SizeKind::Variable && kind != SizeKind::LongVariable)
        return TV5_isValueEqual(vid, a, b);
    const bool hasLeft = a && a->values.find(vid);
    const bool hasRight = b && b->values.find(vid);
    if (!hasLeft || !hasRight)
        return hasLeft == hasRight;
    std::string left;
    std::string right;
    return bothValues(vid, a, b, left, right) && valueTextUtf8(left) == valueTextUtf8(right);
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
    const int32_t status = item ? valueBytes(*item, vid, bytes) : TV5_E_NULL_ITEM;
    if (status == TV5_E_IO || status == TV5_E_FORMAT)
        readFailure(item->session, status);
    return status == TV5_OK ? crc32(bytes.data(), bytes.size()) : 0;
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
    const auto& groups = groupsOf(*item);
    return fillList(static_cast<uint32_t>(groups.size()), tids, capacity, [&](uint32_t i) { return groups[i]->tid; });
}

TV5_TID TV5_getTypeListItem(TV5_ITEM item, uint32_t index) {
    if (!item)
        return 0;
    const auto& groups = groupsOf(*item);
    return index < groups.size() ? groups[index]->tid : 0;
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
    if (!item || !target) {
        fail(item ? item : target, TV5_E_NULL_ITEM, "A reference needs a referring item and a target");
        return nullptr;
    }
    if (!isLive(item) || !isLive(target)) {
        fail(item, TV5_E_DETACHED, "A reference from or to a deleted item");
        return nullptr;
    }
    std::string key;
    const int32_t status =
        keyVid == TV5_VID_RID || keyVid == TV5_VID_REF ? TV5_E_NOT_FOUND : valueBytes(*target, keyVid, key);
    if (status == TV5_E_NOT_FOUND)
        fail(item, TV5_E_NOT_FOUND, "The target has no value " + std::to_string(keyVid) + " to be named by");
    else if (status != TV5_OK)
        readFailure(item->session, status);
    if (status != TV5_OK)
        return nullptr;
    const std::string ridBytes = u16Bytes(rid);
    const std::string tidBytes = u16Bytes(target->tid);
    std::pair<uint16_t, std::string_view> parts[] = {{TV5_VID_REF, tidBytes}, {TV5_VID_RID, ridBytes}, {keyVid, key}};
    std::sort(std::begin(parts), std::end(parts));
    ValueDraft values;
    for (const auto& [vid, bytes] : parts)
        values.add(vid, bytes);
    Item& record = newItem(*item->session->pools.back(), *item->session, TV5_TID_REFERENCE);
    values.storeIn(record.values);
    Group& group = roomFor(*item, TV5_TID_REFERENCE, 1);
    while (Item* old = findRecord(*item, rid))
        deleteSubtree(*old);
    attach(record, group);
    touch(*item->session);
    return &record;
}

static int32_t removeReferenceUnguarded(TV5_ITEM item, uint16_t rid) {
    if (auto hook = hookFor(item, &TV5_UNDO_HOOK::removeReference))
        return hook->removeReference(hook->context, item, rid);
    if (const int32_t status = requireLive(item); status != TV5_OK)
        return status;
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

static uint32_t readStreamUnguarded(TV5_STREAM stream, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size) {
    return stream && value && buffer ? readInto(stream->session, *value, offset, buffer, size) : 0;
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

int32_t TV5_deleteValue(TV5_ITEM item, TV5_VID vid) {
    return guarded<int32_t>(item ? item->session : nullptr, TV5_E_FAILED,
                            [&] { return deleteValueUnguarded(item, vid); });
}

uint32_t TV5_getValue(TV5_ITEM item, TV5_VID vid, void* buffer, uint32_t size) {
    return guarded<uint32_t>(item ? item->session : nullptr, 0,
                             [&] { return getValueUnguarded(item, vid, buffer, size); });
}

uint32_t TV5_readValue(TV5_SESSION session, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size) {
    return guarded<uint32_t>(session, 0, [&] { return readValueUnguarded(session, value, offset, buffer, size); });
}

uint32_t TV5_readStream(TV5_STREAM stream, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size) {
    return guarded<uint32_t>(stream ? stream->session : nullptr, 0,
                             [&] { return readStreamUnguarded(stream, value, offset, buffer, size); });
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
