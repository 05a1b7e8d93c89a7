#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vorn/base/vorn_exception.h"

namespace vorn {

// A failed stream transfer with its Windows error number.
class EStreamError : public Exception {
public:
    EStreamError(const String& message, std::int32_t code) : Exception(message), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// The abstract byte stream. read and write move all bytes or throw.
class TStream {
public:
    enum Origin : int { Begin = 0, Current = 1, End = 2 };

    virtual ~TStream() = default;
    virtual bool seek(std::int64_t offset, int origin) = 0;
    virtual void read(void* destination, std::uint64_t count) = 0;
    virtual void write(const void* source, std::uint64_t count) = 0;
    virtual std::int64_t size() = 0;
    virtual std::int64_t position() = 0;
    virtual void flush() {}
    virtual bool isOpen() { return true; }
    virtual void close() {}
    virtual std::unique_ptr<TStream> clone();

    // Throws EReadError (code 38) before reading when fewer bytes remain.
    void readString(std::string& text, std::uint32_t length);
    void copyFrom(TStream& source, std::uint64_t count);
    void writeZeros(std::uint64_t count);

    void writeU8(std::uint8_t value) { write(&value, 1); }
    void writeU16(std::uint16_t value);
    void writeU16BigEndian(std::uint16_t value);
    void writeU32(std::uint32_t value);
    void writeU64(std::uint64_t value);
    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::uint64_t readU64();

protected:
    TStream() = default;
    TStream(const TStream&) = default;
    TStream& operator=(const TStream&) = default;
};

// The position rules shared by every stream over memory.
class TMemoryStreamBase : public TStream {
public:
    bool seek(std::int64_t offset, int origin) override;
    void read(void* destination, std::uint64_t count) override;
    std::int64_t position() override { return position_; }

protected:
    virtual const std::uint8_t* bytes() const = 0;
    // Checks count bytes fit from the position; throws error with code 38 otherwise.
    template <class Error>
    void checkRoom(std::uint64_t count, const char* message);

    std::int64_t position_ = 0;
};

// Reads caller memory; every write throws (code 19).
class TConstMemRefStream : public TMemoryStreamBase {
public:
    TConstMemRefStream(const void* data, std::int64_t size)
        : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
    void write(const void* source, std::uint64_t count) override;
    std::int64_t size() override { return size_; }
    std::unique_ptr<TStream> clone() override;

private:
    const std::uint8_t* bytes() const override { return data_; }
    const std::uint8_t* data_;
    std::int64_t size_;
};

// Reads and overwrites caller memory of a fixed size.
class TMemRefStream : public TMemoryStreamBase {
public:
    TMemRefStream(void* data, std::int64_t size) : data_(static_cast<std::uint8_t*>(data)), size_(size) {}
    void write(const void* source, std::uint64_t count) override;
    std::int64_t size() override { return size_; }
    std::unique_ptr<TStream> clone() override;

private:
    const std::uint8_t* bytes() const override { return data_; }
    std::uint8_t* data_;
    std::int64_t size_;
};

// Largest size a growable memory stream reaches.
inline constexpr std::uint64_t maxMemoryStreamSize = 0xFFFFFF;

// An owned buffer that grows on writes, doubling its capacity.
class TDynamicMemStream : public TMemoryStreamBase {
public:
    TDynamicMemStream() = default;
    ~TDynamicMemStream() override;
    TDynamicMemStream(const TDynamicMemStream&) = delete;
    TDynamicMemStream& operator=(const TDynamicMemStream&) = delete;

    void write(const void* source, std::uint64_t count) override;
    std::int64_t size() override { return static_cast<std::int64_t>(size_); }
    std::unique_ptr<TStream> clone() override;

    void reserve(std::uint64_t capacity);
    const std::uint8_t* data() const { return data_; }
    std::uint64_t capacity() const { return capacity_; }
    // Hands the buffer to the caller (free it with delete[]) and leaves the stream empty.
    std::uint8_t* release(std::uint64_t& size);

private:
    const std::uint8_t* bytes() const override { return data_; }
    std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t capacity_ = 0;
};

// An owned std::string of bytes that grows on writes.
class TStdStringStream : public TMemoryStreamBase {
public:
    TStdStringStream() = default;
    void write(const void* source, std::uint64_t count) override;
    std::int64_t size() override { return static_cast<std::int64_t>(text_.size()); }
    std::unique_ptr<TStream> clone() override;

    const std::string& string() const { return text_; }
    void swap(std::string& other) { text_.swap(other); }

private:
    const std::uint8_t* bytes() const override { return reinterpret_cast<const std::uint8_t*>(text_.data()); }
    std::string text_;
};

}  // namespace vorn
