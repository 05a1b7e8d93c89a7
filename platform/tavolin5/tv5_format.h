// The store file format: "TAVOLIN v", a format version, then chunks
// (4-byte tag, 64-bit length, payload, CRC-32 of the payload):
//   TREE  the items and their values, depth first;
//   BLOB  one per large value, in the order the tree names them;
//   END.  the item and blob counts.
// Integers are little-endian. The encoding of one tree is canonical, so equal
// trees give equal bytes.
#pragma once

#include "platform/tavolin5/tv5_model.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tv5 {

constexpr uint64_t headerSize = 16;
constexpr uint8_t formatVersion = 1;
// Values from this size on are saved as BLOB chunks and, in files, read when asked.
constexpr uint64_t blobThreshold = 64 * 1024;

// Where a store image is read from.
class ImageSource {
public:
    virtual ~ImageSource() = default;
    virtual uint64_t size() const = 0;
    virtual bool read(uint64_t offset, void* buffer, uint64_t count) const = 0;
    // The bytes in place when the source is in memory, else null.
    virtual const uint8_t* view(uint64_t offset, uint64_t count) const = 0;
    // The file that large values may stay in; null for memory.
    virtual std::shared_ptr<DiskFile> disk() const = 0;
};

// Whether the first bytes are a store's.
bool hasSignature(const void* bytes, uint64_t size);

struct ParseResult {
    Item* root = nullptr;     // in a new pool of the session
    std::string error;        // set when root is null
    bool leftOnDisk = false;  // whether large values stay in the source's file
};

// Reads an image into new items of the session; on failure nothing of the
// session changes except an unused pool. verify: check large values too.
ParseResult parseImage(Session& session, const ImageSource& source, bool verify);

// Where a store image is written.
class ImageSink {
public:
    virtual ~ImageSink() = default;
    virtual bool write(const void* bytes, uint64_t count) = 0;
};

class ImageWriter {
public:
    explicit ImageWriter(const Item& root);
    uint64_t size() const;
    bool write(ImageSink& sink, std::string& error) const;
    // Brings into memory the large values the image takes from the file the
    // descriptor names, before that file is overwritten.
    int32_t loadValuesLyingIn(int fd) const;

private:
    std::unique_ptr<char[]> tree_;
    size_t treeSize_ = 0;
    std::vector<const Value*> blobs_;
    uint64_t items_ = 0;
};

}  // namespace tv5
