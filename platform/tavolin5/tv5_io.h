// Sources and sinks of store images: memory blocks and files.
#pragma once

#include "platform/tavolin5/tv5_format.h"

#include <string>

namespace tv5 {

class MemorySource : public ImageSource {
public:
    MemorySource(const void* bytes, uint64_t size) : bytes_(static_cast<const uint8_t*>(bytes)), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, void* buffer, uint64_t count) const override;
    const uint8_t* view(uint64_t offset, uint64_t count) const override;
    std::shared_ptr<DiskFile> disk() const override { return nullptr; }

private:
    const uint8_t* bytes_;
    uint64_t size_;
};

class FileSource : public ImageSource {
public:
    FileSource(std::shared_ptr<DiskFile> file, uint64_t size) : file_(std::move(file)), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, void* buffer, uint64_t count) const override;
    const uint8_t* view(uint64_t, uint64_t) const override { return nullptr; }
    std::shared_ptr<DiskFile> disk() const override { return file_; }

private:
    std::shared_ptr<DiskFile> file_;
    uint64_t size_;
};

class MemorySink : public ImageSink {
public:
    MemorySink(void* bytes, uint64_t capacity) : bytes_(static_cast<uint8_t*>(bytes)), capacity_(capacity) {}
    bool write(const void* bytes, uint64_t count) override;

private:
    uint8_t* bytes_;
    uint64_t capacity_;
    uint64_t used_ = 0;
};

// Buffered writes to a file descriptor from its start.
class FileSink : public ImageSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool write(const void* bytes, uint64_t count) override;
    bool flush();

private:
    int fd_;
    std::string buffer_;
};

// Opens a regular file for reading, without waiting on a FIFO or device;
// the error text is set on failure.
std::shared_ptr<DiskFile> openForReading(const std::string& path, uint64_t& size, std::string& error);
// A duplicate of an open descriptor, kept by the store.
std::shared_ptr<DiskFile> adoptDescriptor(int fd, uint64_t& size, std::string& error);
// Writes a whole image through a temporary file, fsync and rename, so the
// target (the file a symbolic link names, for a link) holds either its old
// bytes or all the new ones.
bool saveFileAtomically(const std::string& path, const std::string& tempDir, const ImageWriter& writer,
                        std::string& error);
// Writes an image over an open descriptor, from its start; values the image
// still reads from that very file are brought into memory first.
bool saveToDescriptor(int fd, const ImageWriter& writer, std::string& error);
// Removes the temporary files that saves of path by processes no longer
// running left beside it or in the temporary folder.
void removeStaleTemporaries(const std::string& path, const std::string& tempDir);

}  // namespace tv5
