#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_stream.h"

namespace vorn {

// A path as the file system takes it (UTF-8 bytes), and back.
std::filesystem::path toFsPath(const String& path);
String fromFsPath(const std::filesystem::path& path);

// Owner of an open file descriptor. The open modes keep their Windows
// meaning: sharing is an flock (exclusive without sharing, shared with it),
// delete-on-close unlinks the name once the file is open.
class FileHandle {
public:
    enum OpenMode : std::uint32_t {
        Read = 0x1,
        Write = 0x2,
        Share = 0x4,
        Create = 0x8,
        ReadExisting = 0x10,
        NoShareDelete = 0x20,
        Temporary = 0x40,
        DeleteOnClose = 0x80,
        ShareReadOnly = 0x100,
        SequentialScan = 0x8000000,
    };

    FileHandle() = default;
    // Opens path; throws WinApiException "Failed to open file '%0'". The path is not kept.
    FileHandle(const String& path, std::uint32_t mode);
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Closes the current file, then opens path and keeps it.
    void open(const String& path, std::uint32_t mode);
    void closeHandle();
    bool isOpen() const { return fd_ >= 0; }

    // Reads or writes exactly count bytes or throws EReadError/EWriteError.
    std::uint64_t read(void* buffer, std::uint64_t count);
    std::uint64_t write(const void* buffer, std::uint64_t count);
    std::int64_t fileSize() const;
    std::int64_t position() const;
    bool seek(std::int64_t offset, int origin);
    bool setSize(std::int64_t size);
    bool truncate();
    void flush();

    int descriptor() const { return fd_; }
    bool owns() const { return owns_; }
    std::uint32_t mode() const { return mode_; }
    const String& path() const { return path_; }

    // Opens what source has open, from its start (see TFileStream::clone).
    void reopen(const FileHandle& source);

private:
    void openPath(const String& path, std::uint32_t mode);

    int fd_ = -1;
    bool owns_ = false;
    std::uint32_t mode_ = 0;
    String path_;
};

// The path of an open descriptor, empty when the system cannot tell.
String filePathFromHandle(int fd);

// A stream over a file: one system call per read or write, no buffering.
class TFileStream : public TStream {
public:
    TFileStream() = default;
    TFileStream(const String& path, std::uint32_t mode) { handle_.open(path, mode); }

    void open(const String& path, std::uint32_t mode) { handle_.open(path, mode); }
    void closeHandle() { handle_.closeHandle(); }
    std::int64_t fileSize() const { return handle_.fileSize(); }
    FileHandle& handle() { return handle_; }
    const FileHandle& handle() const { return handle_; }

    bool seek(std::int64_t offset, int origin) override { return handle_.seek(offset, origin); }
    void read(void* destination, std::uint64_t count) override { handle_.read(destination, count); }
    void write(const void* source, std::uint64_t count) override { handle_.write(source, count); }
    std::int64_t size() override { return handle_.fileSize(); }
    std::int64_t position() override { return handle_.position(); }
    void flush() override { handle_.flush(); }
    bool isOpen() override { return handle_.isOpen(); }
    void close() override { handle_.closeHandle(); }
    std::unique_ptr<TStream> clone() override;

private:
    FileHandle handle_;
};

// A scratch file, read and write, others may read and write it; its name is
// gone once it is open and the file with the last descriptor.
class TempFileStream : public TFileStream {
public:
    static constexpr std::uint32_t openMode = 0xED;

    explicit TempFileStream(const String& path);
    ~TempFileStream() override;
    std::unique_ptr<TStream> clone() override;
    const String& path() const { return path_; }

private:
    String path_;
};

}  // namespace vorn
