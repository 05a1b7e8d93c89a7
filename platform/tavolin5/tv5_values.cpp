#include "platform/tavolin5/tv5_values.h"

#include "platform/tavolin5/tavolin5.h"
#include "platform/tavolin5/tv5_crc32.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <new>

namespace tv5 {
namespace {

constexpr int32_t unchecked = -1;
constexpr size_t minArenaChunk = 4096;
constexpr size_t maxArenaChunk = 1u << 20;
constexpr uint64_t checkBlock = 1u << 20;

// A value of a block being built: its bytes, or a large value.
struct Part {
    uint16_t vid;
    std::string_view bytes;
    LargeValue* large;
};

Part partOf(const Value& value) {
    return isLarge(value) ? Part{value.vid, {}, largeOf(value)} : Part{value.vid, smallBytes(value), nullptr};
}

Part partOf(const NewValue& value) {
    return {value.vid, value.bytes, value.large};
}

// Bytes a part takes after the entries: none for up to 4 bytes, which sit in the entry.
size_t spaceOf(const Part& part) {
    return part.large ? sizeof(LargeValue*) : tv5::spaceOf(part.bytes);
}

char* addressOf(Value& entry) {
    return reinterpret_cast<char*>(&entry);
}

void fill(Value& entry, const Part& part, char*& space) {
    if (!part.large) {
        fillSmall(entry, part.vid, part.bytes, space);
        return;
    }
    entry.vid = part.vid;
    entry.form = largeForm;
    entry.data = static_cast<uint32_t>(space - addressOf(entry));
    std::memcpy(space, &part.large, sizeof part.large);
    space += sizeof part.large;
}

}  // namespace

DiskFile::~DiskFile() {
    ::close(fd);
}

bool DiskFile::read(uint64_t offset, void* buffer, uint64_t size) const {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(size, 1u << 30));
        const ssize_t got = ::pread(fd, out, chunk, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<uint64_t>(got);
    }
    return true;
}

bool DiskFile::isFileOf(int descriptor) const {
    struct stat mine {};
    struct stat other {};
    return ::fstat(fd, &mine) == 0 && ::fstat(descriptor, &other) == 0 && mine.st_dev == other.st_dev &&
           mine.st_ino == other.st_ino;
}

LargeValue::LargeValue(std::string bytes)
    : size_(bytes.size()), bytes_(std::move(bytes)), inMemory_(true), checked_(TV5_OK) {}

LargeValue::LargeValue(std::shared_ptr<DiskFile> file, uint64_t offset, uint64_t size, uint32_t crc, bool sound)
    : size_(size), file_(std::move(file)), offset_(offset), crc_(crc), inMemory_(false),
      checked_(sound ? TV5_OK : unchecked) {}

// Reads the whole value once to check its checksum; the answer is kept.
int32_t LargeValue::check() const {
    const int32_t known = checked_.load(std::memory_order_acquire);
    if (known != unchecked)
        return known;
    std::string buffer(static_cast<size_t>(std::min(size_, checkBlock)), '\0');
    uint32_t crc = 0;
    for (uint64_t done = 0; done < size_;) {
        const uint64_t count = std::min<uint64_t>(size_ - done, buffer.size());
        if (!file_->read(offset_ + done, buffer.data(), count))
            return TV5_E_IO;
        crc = crc32(buffer.data(), static_cast<size_t>(count), crc);
        done += count;
    }
    // Once in memory, the file may have been rewritten: what was read tells nothing.
    if (inMemory())
        return TV5_OK;
    const int32_t result = crc == crc_ ? TV5_OK : TV5_E_FORMAT;
    checked_.store(result, std::memory_order_release);
    return result;
}

int32_t LargeValue::read(uint64_t offset, void* buffer, uint64_t count) const {
    if (!inMemory()) {
        const int32_t status = check();
        if (status != TV5_OK)
            return status;
        const bool read = file_->read(offset_ + offset, buffer, count);
        if (!inMemory())
            return read ? TV5_OK : TV5_E_IO;
        // Brought into memory meanwhile, and its file perhaps rewritten: take the copy.
    }
    std::memcpy(buffer, bytes_.data() + offset, static_cast<size_t>(count));
    return TV5_OK;
}

int32_t LargeValue::copy(std::string& out) const {
    if (inMemory()) {
        out = bytes_;
        return TV5_OK;
    }
    out.resize(static_cast<size_t>(size_));
    const bool read = file_->read(offset_, out.data(), size_);
    if (inMemory()) {
        out = bytes_;
        return TV5_OK;
    }
    if (!read)
        return TV5_E_IO;
    const int32_t sound = crc32(out.data(), out.size()) == crc_ ? TV5_OK : TV5_E_FORMAT;
    checked_.store(sound, std::memory_order_release);
    return sound;
}

int32_t LargeValue::load() const {
    std::lock_guard lock(loading_);
    std::string bytes;
    if (inMemory())
        return TV5_OK;
    if (const int32_t status = copy(bytes); status != TV5_OK)
        return status;
    bytes_ = std::move(bytes);
    inMemory_.store(true, std::memory_order_release);
    return TV5_OK;
}

int32_t readPart(const Value& value, uint64_t offset, void* buffer, uint64_t count) {
    if (isLarge(value))
        return largeOf(value)->read(offset, buffer, count);
    std::memcpy(buffer, smallBytes(value).data() + offset, static_cast<size_t>(count));
    return TV5_OK;
}

int32_t loadBytes(const Value& value, std::string& out) {
    if (!isLarge(value)) {
        out = smallBytes(value);
        return TV5_OK;
    }
    return largeOf(value)->copy(out);
}

void ValueDraft::add(uint16_t vid, std::unique_ptr<LargeValue> large) {
    // Room first, so that once the value is listed, taking ownership cannot fail.
    if (large_.size() == large_.capacity())
        large_.reserve(std::max<size_t>(4, large_.capacity() * 2));
    values_.push_back({vid, {}, large.get()});
    large_.push_back(std::move(large));
}

void ValueDraft::storeIn(ValueList& list, BlockArena* arena) {
    list.set(values_, arena);
    for (auto& large : large_)
        static_cast<void>(large.release());
    large_.clear();
    values_.clear();
}

void BlockArena::expect(size_t bytes) {
    nextChunk_ = std::clamp<size_t>(bytes, minArenaChunk, maxArenaChunk);
}

void* BlockArena::allocate(size_t size) {
    size = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (size > nextChunk_ / 4)
        return nullptr;
    if (size > left_) {
        chunks_.reserve(chunks_.size() + 1);
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(nextChunk_));
        free_ = chunks_.back().get();
        left_ = nextChunk_;
        nextChunk_ = std::min(nextChunk_ * 2, maxArenaChunk);
    }
    void* block = free_;
    free_ += size;
    left_ -= size;
    return block;
}

template <class Each>
ValueList::Block* ValueList::build(Each each, BlockArena* arena) {
    size_t count = 0;
    size_t space = 0;
    bool holdsLarge = false;
    each([&](const Part& part) {
        ++count;
        space += spaceOf(part);
        holdsLarge = holdsLarge || part.large;
    });
    Block* block = allocate(count, space, holdsLarge, arena);
    if (!block)
        return nullptr;
    Value* entry = reinterpret_cast<Value*>(block + 1);
    char* free = reinterpret_cast<char*>(entry + count);
    each([&](const Part& part) { fill(*entry++, part, free); });
    return block;
}

ValueList::Block* ValueList::allocate(size_t count, size_t space, bool holdsLarge, BlockArena* arena) {
    if (count == 0)
        return nullptr;
    const size_t size = sizeof(Block) + count * sizeof(Value) + space;
    void* memory = arena ? arena->allocate(size) : nullptr;
    auto* block = static_cast<Block*>(memory ? memory : ::operator new(size));
    block->count = static_cast<uint32_t>(count);
    block->space = static_cast<uint32_t>(space);
    block->holdsLarge = holdsLarge;
    block->inArena = memory != nullptr;
    return block;
}

void ValueList::release(Block* block) {
    if (block && !block->inArena)
        ::operator delete(block);
}

ValueList::~ValueList() {
    clear();
}

const Value* ValueList::find(uint16_t vid) const {
    const Value* at =
        std::lower_bound(begin(), end(), vid, [](const Value& value, uint16_t id) { return value.vid < id; });
    return at != end() && at->vid == vid ? at : nullptr;
}

void ValueList::set(const std::vector<NewValue>& values, BlockArena* arena) {
    const Value* old = begin();
    const size_t oldCount = size();
    if (oldCount == 0) {  // as a store is read: nothing to merge with
        block_ = build(
            [&](auto&& visit) {
                for (const NewValue& value : values)
                    visit(partOf(value));
            },
            arena);
        return;
    }
    Block* built = build(
        [&](auto&& visit) {
            size_t i = 0;
            for (const NewValue& value : values) {
                for (; i < oldCount && old[i].vid < value.vid; ++i)
                    visit(partOf(old[i]));
                if (i < oldCount && old[i].vid == value.vid)
                    ++i;
                visit(partOf(value));
            }
            for (; i < oldCount; ++i)
                visit(partOf(old[i]));
        },
        arena);
    // Nothing below fails: the block is taken with the large values it names.
    for (const NewValue& value : values) {
        const Value* replaced = find(value.vid);
        if (replaced && isLarge(*replaced))
            delete largeOf(*replaced);
    }
    release(block_);
    block_ = built;
}

void ValueList::set(uint16_t vid, std::string_view bytes) {
    ValueDraft draft;
    draft.add(vid, bytes);
    draft.storeIn(*this);
}

bool ValueList::remove(uint16_t vid) {
    const Value* removed = find(vid);
    if (!removed)
        return false;
    Block* built = build(
        [&](auto&& visit) {
            for (const Value& value : *this) {
                if (&value != removed)
                    visit(partOf(value));
            }
        },
        nullptr);
    if (isLarge(*removed))
        delete largeOf(*removed);
    release(block_);
    block_ = built;
    return true;
}

void ValueList::clear() {
    if (holdsLarge()) {
        for (const Value& value : *this) {
            if (isLarge(value))
                delete largeOf(value);
        }
    }
    release(block_);
    block_ = nullptr;
}

int32_t ValueList::copyFrom(const ValueList& source) {
    ValueDraft copies;
    for (const Value& value : source) {
        if (!isLarge(value)) {
            copies.add(value.vid, smallBytes(value));
            continue;
        }
        std::string bytes;
        if (const int32_t status = loadBytes(value, bytes); status != TV5_OK)
            return status;
        copies.add(value.vid, std::make_unique<LargeValue>(std::move(bytes)));
    }
    copies.storeIn(*this);
    return TV5_OK;
}

}  // namespace tv5
