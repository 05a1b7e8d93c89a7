#include "storage/tavolin5_valuebytes.h"

#include "storage/tavolin5_streamdescriptor.h"
#include "vorn/base/vorn_exception.h"

#include <algorithm>
#include <cstring>

namespace tavolin5 {

void ValueBytes::resize(uint32_t size) {
    present_ = true;
    if (size == size_) {
        return;
    }
    heap_.reset();
    if (size > inline_.size()) {
        heap_ = std::make_unique<uint8_t[]>(size);
    }
    size_ = size;
}

void ValueBytes::clear() {
    resize(0);
    present_ = false;
}

void ValueBytes::assign(const ValueBytes& other) {
    if (other.present_) {
        assign(other.data(), other.size_);
    } else {
        clear();
    }
}

void ValueBytes::assign(const void* bytes, uint32_t size) {
    resize(size);
    if (size != 0) {
        std::memcpy(data(), bytes, size);
    }
}

void ValueBytes::swap(ValueBytes& other) noexcept {
    std::swap(size_, other.size_);
    std::swap(present_, other.present_);
    std::swap(inline_, other.inline_);
    std::swap(heap_, other.heap_);
}

bool operator==(const ValueBytes& a, const ValueBytes& b) {
    return a.present_ == b.present_ && a.size_ == b.size_ && std::equal(a.data(), a.data() + a.size_, b.data());
}

void readValueBytes(TV5_ITEM item, TV5_VID vid, ValueBytes& bytes) {
    if (!TV5_valueHandle(item, vid)) {
        bytes.clear();
        return;
    }
    bytes.resize(vorn::narrow_cast<uint32_t>(TV5_getValueSize(item, vid)));
    if (!bytes.empty()) {
        TV5_getValue(item, vid, bytes.data(), bytes.size());
    }
}

int32_t writeValueBytes(TV5_ITEM item, TV5_VID vid, const ValueBytes& bytes) {
    if (!bytes.present()) {
        return TV5_deleteValue(item, vid);
    }
    // Data with size 0 would mean a NUL-terminated text to the library.
    return TV5_setValue(item, vid, bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

void snapshotData(TV5_ITEM item, DataBlock& block) {
    readValueBytes(item, TV5_VID_DATA, block.data);
    readValueBytes(item, TV5_VID_DATA_SIZE, block.size);
}

int32_t writeData(TV5_ITEM item, const DataBlock& block) {
    const int32_t status = writeValueBytes(item, TV5_VID_DATA, block.data);
    writeValueBytes(item, TV5_VID_DATA_SIZE, block.size);
    return status;
}

int32_t swapData(TV5_ITEM item, DataBlock& kept) {
    DataBlock current;
    snapshotData(item, current);
    const int32_t status = writeData(item, kept);
    kept = std::move(current);
    return status;
}

int32_t insertData(TV5_ITEM item, const void* bytes, uint32_t size) {
    if (size != 0) {
        const StreamDescriptor source = StreamDescriptor::memory(bytes, size);
        return TV5_insertData(item, &source, 0);
    }
    const int32_t status = TV5_deleteValue(item, TV5_VID_DATA);
    TV5_deleteValue(item, TV5_VID_DATA_SIZE);
    return status;
}

int32_t SwappedValue::swap(TV5_ITEM item, TV5_VID vid) {
    ValueBytes current;
    readValueBytes(item, vid, current);
    const int32_t status = writeValueBytes(item, vid, kept_);
    kept_ = std::move(current);
    return status;
}

namespace {

template <class Text, class Read>
Text readText(Read read) {
    Text text(read(nullptr, 0), typename Text::value_type(0));
    if (text.empty()) {
        return text;
    }
    read(text.data(), static_cast<uint32_t>(text.size()));
    text.resize(std::min(text.find(typename Text::value_type(0)), text.size()));
    return text;
}

}  // namespace

std::string readRawText(TV5_ITEM item, TV5_VID vid) {
    ValueBytes bytes;
    readValueBytes(item, vid, bytes);
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    return std::string(begin, std::find(begin, begin + bytes.size(), '\0'));
}

std::string readUtf8Text(TV5_ITEM item, TV5_VID vid) {
    return readText<std::string>(
        [item, vid](char* buffer, uint32_t capacity) { return TV5_getUtf8(item, vid, buffer, capacity); });
}

std::u16string readUtf16Text(TV5_ITEM item, TV5_VID vid) {
    return readText<std::u16string>([item, vid](char16_t* buffer, uint32_t capacity) {
        return TV5_getUtf16(item, vid, reinterpret_cast<uint16_t*>(buffer), capacity);
    });
}

}  // namespace tavolin5
