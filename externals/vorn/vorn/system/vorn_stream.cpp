#include "vorn/system/vorn_stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

namespace {

// Where a write ending at newEnd leaves a growable stream; throws before
// anything changes when it would pass the limit.
void checkGrowthLimit(std::uint64_t newEnd) {
    if (newEnd > maxMemoryStreamSize) {
        throw std::domain_error("Resize of buffer exceeds size limit");
    }
}

template <class T>
void writeLittleEndian(TStream& stream, T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    stream.write(bytes.data(), bytes.size());
}

template <class T>
T readLittleEndian(TStream& stream) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    stream.read(bytes.data(), bytes.size());
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value = static_cast<T>(value | (static_cast<T>(bytes[i]) << (8 * i)));
    }
    return value;
}

}  // namespace

std::unique_ptr<TStream> TStream::clone() {
    throw Exception(tr("Stream clone not implemented"));
}

void TStream::readString(std::string& text, std::uint32_t length) {
    const std::int64_t end = position() + static_cast<std::int64_t>(length);
    if (end > size()) {
        throw EReadError("Failed to read from stream: End of stream", winerror::HandleEof);
    }
    text.resize(length);
    read(text.data(), length);
}

void TStream::copyFrom(TStream& source, std::uint64_t count) {
    constexpr std::uint64_t chunk = 8192;
    std::vector<std::uint8_t> buffer(chunk);
    while (count > 0) {
        const std::uint64_t n = std::min(count, chunk);
        source.read(buffer.data(), n);
        write(buffer.data(), n);
        count -= n;
    }
}

void TStream::writeZeros(std::uint64_t count) {
    if (count < 8) {
        const std::uint8_t zero = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            write(&zero, 1);
        }
        return;
    }
    constexpr std::uint64_t chunk = 256;
    const std::array<std::uint8_t, chunk> zeros{};
    while (count > 0) {
        const std::uint64_t n = std::min(count, chunk);
        write(zeros.data(), n);
        count -= n;
    }
}

void TStream::writeU16(std::uint16_t value) {
    writeLittleEndian(*this, value);
}
void TStream::writeU32(std::uint32_t value) {
    writeLittleEndian(*this, value);
}
void TStream::writeU64(std::uint64_t value) {
    writeLittleEndian(*this, value);
}
void TStream::writeU16BigEndian(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    write(bytes, 2);
}
std::uint8_t TStream::readU8() {
    return readLittleEndian<std::uint8_t>(*this);
}
std::uint16_t TStream::readU16() {
    return readLittleEndian<std::uint16_t>(*this);
}
std::uint32_t TStream::readU32() {
    return readLittleEndian<std::uint32_t>(*this);
}
std::uint64_t TStream::readU64() {
    return readLittleEndian<std::uint64_t>(*this);
}

// --- memory kinds -----------------------------------------------------------

bool TMemoryStreamBase::seek(std::int64_t offset, int origin) {
    std::int64_t base = 0;
    switch (origin) {
        case Begin:
            base = 0;
            break;
        case Current:
            base = position_;
            break;
        case End:
            base = size();
            break;
        default:
            return false;
    }
    // Offsets that would overflow are out of range anyway.
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0 || target > size()) {
        return false;
    }
    position_ = target;
    return true;
}

template <class Error>
void TMemoryStreamBase::checkRoom(std::uint64_t count, const char* message) {
    const auto available = static_cast<std::uint64_t>(size() - position_);
    if (count > available) {
        throw Error(message, winerror::HandleEof);
    }
}

void TMemoryStreamBase::read(void* destination, std::uint64_t count) {
    checkRoom<EReadError>(count, "Failed to read from stream");
    if (count > 0) {
        std::memcpy(destination, bytes() + position_, count);
    }
    position_ += static_cast<std::int64_t>(count);
}

void TConstMemRefStream::write(const void*, std::uint64_t) {
    throw EWriteError("Failed to write to read-only stream", winerror::WriteProtect);
}

std::unique_ptr<TStream> TConstMemRefStream::clone() {
    return std::make_unique<TConstMemRefStream>(*this);
}

void TMemRefStream::write(const void* source, std::uint64_t count) {
    checkRoom<EWriteError>(count, "Failed to write to stream");
    if (count > 0) {
        std::memcpy(data_ + position_, source, count);
    }
    position_ += static_cast<std::int64_t>(count);
}

std::unique_ptr<TStream> TMemRefStream::clone() {
    return std::make_unique<TMemRefStream>(*this);
}

TDynamicMemStream::~TDynamicMemStream() {
    delete[] data_;
}

void TDynamicMemStream::reserve(std::uint64_t capacity) {
    if (capacity_ >= capacity) {
        return;
    }
    auto* grown = new std::uint8_t[capacity];
    if (size_ > 0) {
        std::memcpy(grown, data_, size_);
    }
    delete[] data_;
    data_ = grown;
    capacity_ = capacity;
}

void TDynamicMemStream::write(const void* source, std::uint64_t count) {
    const std::uint64_t end = static_cast<std::uint64_t>(position_) + count;
    if (end > size_) {
        checkGrowthLimit(end);
        if (end > capacity_) {
            reserve(std::max(2 * capacity_, end));
        }
        size_ = end;
    }
    if (count > 0) {
        std::memcpy(data_ + position_, source, count);
    }
    position_ = static_cast<std::int64_t>(end);
}

std::unique_ptr<TStream> TDynamicMemStream::clone() {
    auto copy = std::make_unique<TDynamicMemStream>();
    copy->reserve(size_);
    if (size_ > 0) {
        std::memcpy(copy->data_, data_, size_);
    }
    copy->size_ = size_;
    copy->position_ = position_;
    return copy;
}

std::uint8_t* TDynamicMemStream::release(std::uint64_t& size) {
    size = size_;
    std::uint8_t* bytes = data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    position_ = 0;
    return bytes;
}

void TStdStringStream::write(const void* source, std::uint64_t count) {
    const std::uint64_t end = static_cast<std::uint64_t>(position_) + count;
    if (end > text_.size()) {
        checkGrowthLimit(end);
        text_.resize(end);
    }
    if (count > 0) {
        std::memcpy(text_.data() + position_, source, count);
    }
    position_ = static_cast<std::int64_t>(end);
}

std::unique_ptr<TStream> TStdStringStream::clone() {
    auto copy = std::make_unique<TStdStringStream>();
    copy->text_ = text_;
    copy->position_ = position_;
    return copy;
}

}  // namespace vorn
