// The values of an item: one block of memory per item holding an entry per
// value (ascending value id) and the bytes of its small values. Every change
// builds a new block, so a change that fails for want of memory leaves the
// item as it was. Values too large for the block live apart, in memory or
// left in their store file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tv5 {

// A store file kept open for the values left in it.
struct DiskFile {
    explicit DiskFile(int descriptor) : fd(descriptor) {}
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;
    bool read(uint64_t offset, void* buffer, uint64_t size) const;
    // Whether the descriptor names the same file.
    bool isFileOf(int descriptor) const;
    int fd;
};

// A value kept apart from its item's block: in memory, or left in its store
// file and read when asked. Streams of other threads may read it while the
// session's thread brings it into memory: the place on disk stays as long as
// the value, and the bytes in memory never change once published.
class LargeValue {
public:
    explicit LargeValue(std::string bytes);
    // A value left on disk; sound when its checksum was already checked.
    LargeValue(std::shared_ptr<DiskFile> file, uint64_t offset, uint64_t size, uint32_t crc, bool sound);
    LargeValue(const LargeValue&) = delete;
    LargeValue& operator=(const LargeValue&) = delete;

    uint64_t size() const { return size_; }
    bool inMemory() const { return inMemory_.load(std::memory_order_acquire); }
    // The bytes; only once in memory.
    const std::string& bytes() const { return bytes_; }
    const DiskFile* file() const { return file_.get(); }
    uint32_t diskCrc() const { return crc_; }
    // Copies part of the value: TV5_OK, or TV5_E_IO / TV5_E_FORMAT when its
    // bytes on disk cannot be read or fail their checksum.
    int32_t read(uint64_t offset, void* buffer, uint64_t count) const;
    // The whole value, checked; answers as read does.
    int32_t copy(std::string& out) const;
    // Brings the value into memory, checked; answers as read does.
    int32_t load() const;

private:
    int32_t check() const;

    const uint64_t size_;
    const std::shared_ptr<DiskFile> file_;
    const uint64_t offset_ = 0;
    const uint32_t crc_ = 0;
    mutable std::string bytes_;
    mutable std::atomic<bool> inMemory_;
    mutable std::atomic<int32_t> checked_;  // TV5_OK or TV5_E_FORMAT once known, else -1
    mutable std::mutex loading_;
};

}  // namespace tv5

// One entry of an item's value block, and the handle of that value.
struct TV5_ValueRec {
    uint16_t vid;
    uint16_t form;  // the size of a value kept in the block, or tv5::largeForm
    uint32_t data;  // up to 4 bytes: the bytes themselves; else where they (or the
                    // large value's address) lie, counted from this entry
};

namespace tv5 {

using Value = TV5_ValueRec;

constexpr uint16_t largeForm = 0xFFFF;
// Larger values are kept apart, so that changing a small value of an item never copies them.
constexpr size_t blockValueLimit = 4096;

// Copies bytes; most values are a few bytes long, copied by a few fixed-size
// moves instead of a library call.
inline void copyBytes(char* to, const char* from, size_t count) {
    if (count > 16) {
        std::memcpy(to, from, count);
    } else if (count >= 8) {
        uint64_t head;
        uint64_t tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
        uint32_t head;
        uint32_t tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

// Fills the entry of a value kept in the block, its bytes (when more than 4)
// at space, which moves past them.
inline void fillSmall(Value& entry, uint16_t vid, std::string_view bytes, char*& space) {
    entry.vid = vid;
    entry.form = static_cast<uint16_t>(bytes.size());
    entry.data = 0;
    if (bytes.size() <= sizeof entry.data) {
        copyBytes(reinterpret_cast<char*>(&entry.data), bytes.data(), bytes.size());
        return;
    }
    entry.data = static_cast<uint32_t>(space - reinterpret_cast<char*>(&entry));
    copyBytes(space, bytes.data(), bytes.size());
    space += bytes.size();
}

// Bytes a value kept in the block takes after the entries.
inline size_t spaceOf(std::string_view bytes) {
    return bytes.size() > sizeof(Value::data) ? bytes.size() : 0;
}

inline bool isLarge(const Value& value) {
    return value.form == largeForm;
}

inline LargeValue* largeOf(const Value& value) {
    LargeValue* large = nullptr;
    std::memcpy(&large, reinterpret_cast<const char*>(&value) + value.data, sizeof large);
    return large;
}

// The bytes of a value kept in the block.
inline std::string_view smallBytes(const Value& value) {
    const char* at = value.form <= sizeof value.data ? reinterpret_cast<const char*>(&value.data)
                                                     : reinterpret_cast<const char*>(&value) + value.data;
    return {at, value.form};
}

inline uint64_t sizeOf(const Value& value) {
    return isLarge(value) ? largeOf(value)->size() : value.form;
}

// Copies part of a value: TV5_OK or the failure of reading it.
int32_t readPart(const Value& value, uint64_t offset, void* buffer, uint64_t count);
// The whole value, loaded from disk when needed.
int32_t loadBytes(const Value& value, std::string& out);

// A value to store: its bytes, or a large value.
struct NewValue {
    uint16_t vid;
    std::string_view bytes;
    LargeValue* large;
};

class ValueList;

// Memory for the value blocks of the items one read of a store makes: one
// allocation for many blocks, all freed together. A block replaced later is
// left in it.
class BlockArena {
public:
    // Blocks of about this many bytes in all are coming.
    void expect(size_t bytes);
    // Room for a block of size bytes; null when it is better made on its own.
    void* allocate(size_t size);

private:
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* free_ = nullptr;
    size_t left_ = 0;
    size_t nextChunk_ = 0;
};

// Values gathered to be stored in an item together, so that a failure on the
// way changes nothing. It owns the large values until they are stored.
class ValueDraft {
public:
    // Bytes above the block limit become a large value.
    void add(uint16_t vid, std::string_view bytes) {
        if (bytes.size() > blockValueLimit)
            add(vid, std::make_unique<LargeValue>(std::string(bytes)));
        else
            values_.push_back({vid, bytes, nullptr});
    }
    void add(uint16_t vid, std::unique_ptr<LargeValue> large);
    bool empty() const { return values_.empty(); }
    uint16_t lastVid() const { return values_.back().vid; }
    // Sets the values, which must come in ascending id order, on the list and
    // empties the draft; a new block comes from the arena when one is given.
    void storeIn(ValueList& list, BlockArena* arena = nullptr);

private:
    std::vector<NewValue> values_;
    std::vector<std::unique_ptr<LargeValue>> large_;
};

class ValueList {
public:
    ValueList() = default;
    ~ValueList();
    ValueList(const ValueList&) = delete;
    ValueList& operator=(const ValueList&) = delete;

    size_t size() const { return block_ ? block_->count : 0; }
    const Value* begin() const { return block_ ? reinterpret_cast<const Value*>(block_ + 1) : nullptr; }
    const Value* end() const { return begin() + size(); }
    const Value& operator[](size_t index) const { return begin()[index]; }
    const Value* find(uint16_t vid) const;
    bool holdsLarge() const { return block_ && block_->holdsLarge; }
    // At least the bytes of all values kept in the block.
    size_t smallBytesBound() const { return block_ ? block_->count * sizeof(Value::data) + block_->space : 0; }

    // Sets the values (ascending ids, distinct), replacing those of equal ids;
    // takes their large values once nothing can fail any more.
    void set(const std::vector<NewValue>& values, BlockArena* arena = nullptr);
    void set(uint16_t vid, std::string_view bytes);
    // Gives an empty list its values at once: each(visit) calls visit(vid,
    // bytes) for every value, in ascending id order and of at most
    // blockValueLimit bytes, and answers whether it could. It is called
    // twice, to check and measure, then to fill; nothing is made when the first
    // call answers false.
    template <class Each>
    bool assignSmall(Each each, BlockArena* arena) {
        size_t count = 0;
        size_t space = 0;
        if (!each([&](uint16_t, std::string_view bytes) {
                ++count;
                space += spaceOf(bytes);
            }))
            return false;
        Block* block = allocate(count, space, false, arena);
        if (block) {
            auto* entry = reinterpret_cast<Value*>(block + 1);
            char* free = reinterpret_cast<char*>(entry + count);
            each([&](uint16_t vid, std::string_view bytes) { fillSmall(*entry++, vid, bytes, free); });
        }
        block_ = block;
        return true;
    }
    bool remove(uint16_t vid);
    void clear();
    // Copies of the values of source laid over these: TV5_OK or the failure of
    // reading one of source's.
    int32_t copyFrom(const ValueList& source);

private:
    // The entries follow the header, then the bytes of values of more than 4 bytes.
    struct Block {
        uint32_t count;
        uint32_t space : 30;      // bytes after the entries
        uint32_t holdsLarge : 1;  // whether a value lives apart
        uint32_t inArena : 1;     // freed with its arena, not alone
    };
    template <class Each>
    static Block* build(Each each, BlockArena* arena);
    // A block of count entries and space bytes after them; null for none.
    static Block* allocate(size_t count, size_t space, bool holdsLarge, BlockArena* arena);
    static void release(Block* block);

    Block* block_ = nullptr;
};

}  // namespace tv5
