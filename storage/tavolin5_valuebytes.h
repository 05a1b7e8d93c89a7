#pragma once

#include "platform/tavolin5/tavolin5.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tavolin5 {

// The bytes of one store value, or a missing value. Up to eight bytes live
// inside the object, so the common small values of undo commands need no
// allocation. A value may also be present with no bytes.
class ValueBytes {
public:
    ValueBytes() = default;
    ValueBytes(const void* bytes, uint32_t size) { assign(bytes, size); }
    ValueBytes(ValueBytes&& other) noexcept { swap(other); }
    ValueBytes& operator=(ValueBytes&& other) noexcept {
        swap(other);
        return *this;
    }
    ValueBytes(const ValueBytes&) = delete;
    ValueBytes& operator=(const ValueBytes&) = delete;

    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool present() const { return present_; }
    const uint8_t* data() const { return heap_ ? heap_.get() : inline_.data(); }
    uint8_t* data() { return heap_ ? heap_.get() : inline_.data(); }

    // A present value of size bytes; a different size drops the old contents.
    void resize(uint32_t size);
    void assign(const void* bytes, uint32_t size);
    // Copies another buffer, missing or not.
    void assign(const ValueBytes& other);
    // The missing value.
    void clear();
    void swap(ValueBytes& other) noexcept;

    friend bool operator==(const ValueBytes& a, const ValueBytes& b);

private:
    uint32_t size_ = 0;
    bool present_ = false;
    std::array<uint8_t, 8> inline_{};
    std::unique_ptr<uint8_t[]> heap_;
};

// The stored bytes of a value, or missing. A value longer than 32 bits can
// count throws vorn::narrow_cast_error.
void readValueBytes(TV5_ITEM item, TV5_VID vid, ValueBytes& bytes);
// Stores the bytes exactly, or deletes the value when they are missing; the
// library's status.
int32_t writeValueBytes(TV5_ITEM item, TV5_VID vid, const ValueBytes& bytes);

// An item's data block as stored: VID_DATA and its 4-byte VID_DATA_SIZE.
struct DataBlock {
    ValueBytes data;
    ValueBytes size;
};
void snapshotData(TV5_ITEM item, DataBlock& block);
// Stores both values exactly as snapshotData read them.
int32_t writeData(TV5_ITEM item, const DataBlock& block);
// Exchanges the item's data block with the kept one; the status of the write.
int32_t swapData(TV5_ITEM item, DataBlock& kept);
// Inserts size bytes as the item's data block through the library, or deletes
// VID_DATA and VID_DATA_SIZE for size 0; the status of the insertion or of the
// first deletion.
int32_t insertData(TV5_ITEM item, const void* bytes, uint32_t size);

// One value written by a text call, kept as the other state's stored bytes, so
// swapping gives back the exact form a text was stored in.
class SwappedValue {
public:
    // Keeps the current bytes, then writes (a call answering a status).
    // changed() tells whether the stored bytes differ afterwards.
    template <class Write>
    int32_t write(TV5_ITEM item, TV5_VID vid, Write write) {
        readValueBytes(item, vid, kept_);
        const int32_t status = write();
        ValueBytes written;
        readValueBytes(item, vid, written);
        changed_ = !(written == kept_);
        return status;
    }
    // Stores the kept bytes (deleting the value when there were none) and keeps
    // what was stored; the status of the write.
    int32_t swap(TV5_ITEM item, TV5_VID vid);
    // After a merge the earlier command's state comes back on undo.
    void takeKept(const SwappedValue& earlier) { kept_.assign(earlier.kept_); }
    bool changed() const { return changed_; }

private:
    ValueBytes kept_;
    bool changed_ = false;
};

// The stored text up to its first NUL: raw bytes, or as the library decodes it.
std::string readRawText(TV5_ITEM item, TV5_VID vid);
std::string readUtf8Text(TV5_ITEM item, TV5_VID vid);
std::u16string readUtf16Text(TV5_ITEM item, TV5_VID vid);

}  // namespace tavolin5
