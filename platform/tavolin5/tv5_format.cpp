#include "platform/tavolin5/tv5_format.h"

#include "platform/tavolin5/tv5_crc32.h"

#include <algorithm>
#include <cstring>

namespace tv5 {
namespace {

constexpr char magic[] = "TAVOLIN v";
constexpr size_t magicSize = sizeof(magic) - 1;
constexpr uint64_t chunkHeaderSize = 12;
constexpr uint64_t chunkOverhead = chunkHeaderSize + 4;
constexpr uint64_t endPayloadSize = 16;
constexpr uint64_t copyBlock = 1u << 20;

// Most values are a few bytes long: copied inline, without a library call.
inline void copyBytes(char* to, const char* from, size_t count) {
    if (count > 16) {
        std::memcpy(to, from, count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        to[i] = from[i];
}

constexpr uint32_t makeTag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[3])) << 24;
}

constexpr uint32_t treeTag = makeTag("TREE");
constexpr uint32_t blobTag = makeTag("BLOB");
constexpr uint32_t endTag = makeTag("END.");

uint32_t crcOf(const void* bytes, uint64_t count, uint32_t crc = 0) {
    return crc32(bytes, static_cast<size_t>(count), crc);
}

void putLe(std::string& out, uint64_t value, int bytes) {
    char buffer[8];
    for (int i = 0; i < bytes; ++i)
        buffer[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out.append(buffer, static_cast<size_t>(bytes));
}

uint64_t getLe(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

std::string chunkHeader(uint32_t tag, uint64_t length) {
    std::string header;
    putLe(header, tag, 4);
    putLe(header, length, 8);
    return header;
}

std::string fileHeader() {
    std::string header(magic, magicSize);
    header += static_cast<char>(formatVersion);
    header.resize(headerSize, '\0');
    return header;
}

// Writes the tree payload into a buffer that grows as it fills.
class TreeOut {
public:
    explicit TreeOut(std::string& buffer) : buffer_(buffer) { buffer_.clear(); }

    // Room for count more bytes; every write below stays within what was asked.
    void reserve(uint64_t count) {
        if (buffer_.size() - used_ < count)
            buffer_.resize(std::max<size_t>(buffer_.size() * 2, used_ + static_cast<size_t>(count)));
    }

    void u16(uint16_t value) {
        buffer_[used_++] = static_cast<char>(value & 0xFF);
        buffer_[used_++] = static_cast<char>(value >> 8);
    }

    void varint(uint64_t value) {
        while (value >= 0x80) {
            buffer_[used_++] = static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        buffer_[used_++] = static_cast<char>(value);
    }

    void bytes(const std::string& value) {
        copyBytes(buffer_.data() + used_, value.data(), value.size());
        used_ += value.size();
    }

    void item() { ++items_; }
    void finish() { buffer_.resize(used_); }
    uint64_t items() const { return items_; }

private:
    std::string& buffer_;
    size_t used_ = 0;
    uint64_t items_ = 0;
};

constexpr uint64_t maxVarint = 10;

void encodeItem(const Item& item, TreeOut& out, std::vector<const Value*>& blobs) {
    out.item();
    out.reserve(maxVarint * 2);
    out.varint(item.values.size());
    for (const Value& value : item.values) {
        const uint64_t size = value.size();
        const bool blob = size >= blobThreshold;
        out.reserve(2 + maxVarint + (blob ? 0 : size) + maxVarint);
        out.u16(value.vid);
        if (blob) {
            out.varint(size << 1 | 1);
            blobs.push_back(&value);
        } else {
            out.varint(size << 1);
            out.bytes(value.bytes);
        }
    }
    out.varint(item.groups.size());
}

// Depth first: an item, then per group its type id, count and items.
void encodeTree(const Item& root, TreeOut& out, std::vector<const Value*>& blobs) {
    struct Frame {
        const Item* item;
        size_t group;
        size_t index;
    };
    encodeItem(root, out, blobs);
    std::vector<Frame> stack{{&root, 0, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.group >= top.item->groups.size()) {
            stack.pop_back();
            continue;
        }
        const Group* group = top.item->groups[top.group];
        if (top.index == 0) {
            out.reserve(2 + maxVarint);
            out.u16(group->tid);
            out.varint(group->items.size());
        }
        if (top.index >= group->items.size()) {
            ++top.group;
            top.index = 0;
            continue;
        }
        const Item* child = group->items[top.index++];
        encodeItem(*child, out, blobs);
        stack.push_back({child, 0, 0});
    }
}

// Reads the tree payload; every count and length is checked against what is left.
class TreeReader {
public:
    explicit TreeReader(std::string_view bytes) : bytes_(bytes) {}

    bool u16(uint16_t& value) {
        if (bytes_.size() - pos_ < 2)
            return fail("the tree ends inside a number");
        value = static_cast<uint16_t>(getLe(reinterpret_cast<const uint8_t*>(bytes_.data()) + pos_, 2));
        pos_ += 2;
        return true;
    }

    bool varint(uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= bytes_.size())
                return fail("the tree ends inside a number");
            const auto byte = static_cast<uint8_t>(bytes_[pos_++]);
            if (shift == 63 && byte > 1)
                return fail("a number is too large");
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return fail("a number is too long");
    }

    bool bytes(uint64_t count, std::string& out) {
        if (count > bytes_.size() - pos_)
            return fail("a value is longer than the tree");
        out.resize(static_cast<size_t>(count));
        copyBytes(out.data(), bytes_.data() + pos_, out.size());
        pos_ += static_cast<size_t>(count);
        return true;
    }

    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t position() const { return pos_; }
    size_t left() const { return bytes_.size() - pos_; }

    bool fail(std::string_view what) {
        if (error.empty())
            error = std::string(what) + " (tree byte " + std::to_string(pos_) + ")";
        return false;
    }

    std::string error;

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

struct BlobChunk {
    uint64_t offset;
    uint64_t length;
    uint32_t crc;
};

class TreeDecoder {
public:
    TreeDecoder(Session& session, std::string_view tree, const std::vector<BlobChunk>& blobs, const ImageSource& source)
        : session_(session), reader_(tree), blobs_(blobs), source_(source), pool_(newPool(session)) {}

    Item* decode(std::string& error) {
        Item* root = run();
        if (!root)
            error = reader_.error;
        return root;
    }

    uint64_t items() const { return items_; }
    size_t blobsUsed() const { return nextBlob_; }

private:
    struct Frame {
        Item* item;
        uint64_t groupsLeft;
        uint64_t itemsLeft;
        Group* group;
    };

    Item* run() {
        Item& root = newItem(pool_, session_, TV5_TID_ROOT);
        std::vector<Frame> stack;
        if (!readItem(root, stack))
            return nullptr;
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.itemsLeft > 0) {
                --top.itemsLeft;
                Item& child = newItem(pool_, session_, top.group->tid);
                attach(child, *top.group);
                if (!readItem(child, stack))
                    return nullptr;
            } else if (top.groupsLeft > 0) {
                --top.groupsLeft;
                if (!readGroupHead(top))
                    return nullptr;
            } else {
                if (!groupsDistinct(*top.item))
                    return nullptr;
                stack.pop_back();
            }
        }
        if (!reader_.atEnd() && !reader_.fail("bytes follow the tree"))
            return nullptr;
        return &root;
    }

    bool readItem(Item& item, std::vector<Frame>& stack) {
        ++items_;
        uint64_t valueCount = 0;
        if (!reader_.varint(valueCount))
            return false;
        // Each value takes at least three bytes: never reserve more than could follow.
        item.values.reserve(static_cast<size_t>(std::min<uint64_t>(valueCount, reader_.left() / 3)));
        for (uint64_t i = 0; i < valueCount; ++i) {
            if (!readValue(item))
                return false;
        }
        uint64_t groupCount = 0;
        if (!reader_.varint(groupCount))
            return false;
        if (groupCount > 65536)
            return reader_.fail("an item has more groups than type ids exist");
        stack.push_back({&item, groupCount, 0, nullptr});
        return true;
    }

    bool readValue(Item& item) {
        uint16_t vid = 0;
        uint64_t sizeAndFlag = 0;
        if (!reader_.u16(vid) || !reader_.varint(sizeAndFlag))
            return false;
        if (!item.values.empty() && item.values.back().vid >= vid)
            return reader_.fail("values are not in ascending order");
        Value value;
        value.vid = vid;
        const uint64_t size = sizeAndFlag >> 1;
        if (sizeAndFlag & 1) {
            if (!readBlob(value, size))
                return false;
        } else if (!reader_.bytes(size, value.bytes)) {
            return false;
        }
        item.values.push_back(std::move(value));
        return true;
    }

    bool readBlob(Value& value, uint64_t size) {
        if (nextBlob_ >= blobs_.size())
            return reader_.fail("a large value has no data chunk");
        const BlobChunk& blob = blobs_[nextBlob_++];
        if (blob.length != size)
            return reader_.fail("a large value's size differs from its data chunk");
        if (std::shared_ptr<DiskFile> disk = source_.disk()) {
            value.disk = std::make_unique<DiskPlace>(DiskPlace{std::move(disk), blob.offset, blob.length, blob.crc});
            return true;
        }
        value.bytes.resize(static_cast<size_t>(blob.length));
        if (!source_.read(blob.offset, value.bytes.data(), blob.length))
            return reader_.fail("a large value cannot be read");
        return true;
    }

    bool readGroupHead(Frame& frame) {
        uint64_t count = 0;
        uint16_t tid = 0;
        if (!reader_.u16(tid) || !reader_.varint(count))
            return false;
        if (count == 0)
            return reader_.fail("an empty group");
        if (count > reader_.left() / 2 + 1)
            return reader_.fail("a group counts more items than the tree holds");
        // Distinct type ids are checked once the item is complete.
        auto group = std::make_unique<Group>();
        group->parent = frame.item;
        group->tid = tid;
        frame.group = group.get();
        frame.item->ownedGroups.push_back(std::move(group));
        frame.itemsLeft = count;
        return true;
    }

    bool groupsDistinct(const Item& item) {
        std::vector<uint16_t> tids;
        tids.reserve(item.groups.size());
        for (const Group* group : item.groups)
            tids.push_back(group->tid);
        std::sort(tids.begin(), tids.end());
        if (std::adjacent_find(tids.begin(), tids.end()) != tids.end())
            return reader_.fail("two groups of one type id");
        return true;
    }

    Session& session_;
    TreeReader reader_;
    const std::vector<BlobChunk>& blobs_;
    const ImageSource& source_;
    ItemPool& pool_;
    uint64_t items_ = 0;
    size_t nextBlob_ = 0;
};

bool crcOfRange(const ImageSource& source, uint64_t offset, uint64_t length, uint32_t& crc) {
    std::string buffer(static_cast<size_t>(std::min(length, copyBlock)), '\0');
    crc = crcOf(nullptr, 0);
    while (length > 0) {
        const uint64_t count = std::min<uint64_t>(length, buffer.size());
        if (!source.read(offset, buffer.data(), count))
            return false;
        crc = crcOf(buffer.data(), count, crc);
        offset += count;
        length -= count;
    }
    return true;
}

std::string at(uint64_t offset) {
    return " (byte " + std::to_string(offset) + ")";
}

}  // namespace

bool hasSignature(const void* bytes, uint64_t size) {
    return size >= magicSize && std::memcmp(bytes, magic, magicSize) == 0;
}

ParseResult parseImage(Session& session, const ImageSource& source, bool verify) {
    ParseResult result;
    const uint64_t total = source.size();
    uint8_t header[headerSize];
    if (total < headerSize || !source.read(0, header, headerSize) || !hasSignature(header, headerSize)) {
        result.error = "Not a store file";
        return result;
    }
    if (header[magicSize] != formatVersion ||
        std::any_of(header + magicSize + 1, header + headerSize, [](uint8_t byte) { return byte != 0; })) {
        result.error = "Unsupported store format version " + std::to_string(header[magicSize]);
        return result;
    }
    std::string_view tree;
    std::string keptTree;  // the tree's bytes when the source cannot show them in place
    std::string readBuffer;
    bool haveTree = false;
    bool haveEnd = false;
    uint64_t endItems = 0;
    uint64_t endBlobs = 0;
    std::vector<BlobChunk> blobs;
    const bool checkBlobs = verify || !source.disk();
    uint64_t pos = headerSize;
    while (pos < total) {
        uint8_t head[chunkHeaderSize];
        if (total - pos < chunkOverhead || !source.read(pos, head, chunkHeaderSize)) {
            result.error = "The store is truncated" + at(pos);
            return result;
        }
        const auto tag = static_cast<uint32_t>(getLe(head, 4));
        const uint64_t length = getLe(head + 4, 8);
        const uint64_t payload = pos + chunkHeaderSize;
        if (length > total - pos - chunkOverhead) {
            result.error = "The store is truncated: a chunk is longer than the file" + at(pos);
            return result;
        }
        uint8_t crcBytes[4];
        if (!source.read(payload + length, crcBytes, 4)) {
            result.error = "The store cannot be read" + at(payload + length);
            return result;
        }
        const auto storedCrc = static_cast<uint32_t>(getLe(crcBytes, 4));
        const bool expected = (tag == treeTag && !haveTree) || (tag == blobTag && haveTree && !haveEnd) ||
                              (tag == endTag && haveTree && !haveEnd);
        if (!expected) {
            result.error = "The store is damaged: unexpected chunk" + at(pos);
            return result;
        }
        if (tag == blobTag) {
            uint32_t crc = storedCrc;
            if (checkBlobs && !crcOfRange(source, payload, length, crc)) {
                result.error = "The store cannot be read" + at(payload);
                return result;
            }
            if (crc != storedCrc) {
                result.error = "The store is damaged: checksum error in a large value" + at(pos);
                return result;
            }
            blobs.push_back({payload, length, storedCrc});
        } else {
            if (length > SIZE_MAX) {
                result.error = "The store is too large for this machine" + at(pos);
                return result;
            }
            std::string_view bytes;
            const uint8_t* inPlace = source.view(payload, length);
            if (inPlace) {
                bytes = {reinterpret_cast<const char*>(inPlace), static_cast<size_t>(length)};
            } else {
                readBuffer.resize(static_cast<size_t>(length));
                if (!source.read(payload, readBuffer.data(), length)) {
                    result.error = "The store cannot be read" + at(payload);
                    return result;
                }
                bytes = readBuffer;
            }
            if (crcOf(bytes.data(), length) != storedCrc) {
                result.error = "The store is damaged: checksum error" + at(pos);
                return result;
            }
            if (tag == treeTag) {
                keptTree = std::move(readBuffer);
                tree = inPlace ? bytes : std::string_view(keptTree);
                haveTree = true;
            } else {
                if (length != endPayloadSize) {
                    result.error = "The store is damaged: bad end chunk" + at(pos);
                    return result;
                }
                endItems = getLe(reinterpret_cast<const uint8_t*>(bytes.data()), 8);
                endBlobs = getLe(reinterpret_cast<const uint8_t*>(bytes.data()) + 8, 8);
                haveEnd = true;
            }
        }
        pos = payload + length + 4;
        if (haveEnd && pos != total) {
            result.error = "The store is damaged: bytes follow its end" + at(pos);
            return result;
        }
    }
    if (!haveEnd) {
        result.error = "The store is truncated: its end is missing" + at(total);
        return result;
    }
    if (endBlobs != blobs.size()) {
        result.error = "The store is damaged: large values are missing";
        return result;
    }
    TreeDecoder decoder(session, tree, blobs, source);
    Item* root = decoder.decode(result.error);
    if (root && (decoder.items() != endItems || decoder.blobsUsed() != blobs.size())) {
        result.error = "The store is damaged: the item count does not match";
        root = nullptr;
    }
    if (!root) {
        result.error = "The store is damaged: " + result.error;
        session.pools.pop_back();
    }
    result.root = root;
    return result;
}

ImageWriter::ImageWriter(Item& root) {
    TreeOut out(tree_);
    encodeTree(root, out, blobs_);
    out.finish();
    items_ = out.items();
}

uint64_t ImageWriter::size() const {
    uint64_t total = headerSize + chunkOverhead + tree_.size() + chunkOverhead + endPayloadSize;
    for (const Value* blob : blobs_)
        total += chunkOverhead + blob->size();
    return total;
}

bool ImageWriter::write(ImageSink& sink, std::string& error) const {
    auto writeChunk = [&sink](uint32_t tag, const std::string& payload) {
        const std::string head = chunkHeader(tag, payload.size());
        std::string crc;
        putLe(crc, crcOf(payload.data(), payload.size()), 4);
        return sink.write(head.data(), head.size()) && sink.write(payload.data(), payload.size()) &&
               sink.write(crc.data(), crc.size());
    };
    const std::string header = fileHeader();
    if (!sink.write(header.data(), header.size()) || !writeChunk(treeTag, tree_)) {
        error = "The store could not be written";
        return false;
    }
    std::string buffer;
    for (const Value* blob : blobs_) {
        const uint64_t size = blob->size();
        const std::string head = chunkHeader(blobTag, size);
        if (!sink.write(head.data(), head.size())) {
            error = "The store could not be written";
            return false;
        }
        uint32_t crc = crcOf(nullptr, 0);
        for (uint64_t offset = 0; offset < size;) {
            const auto count = static_cast<uint32_t>(std::min(size - offset, copyBlock));
            buffer.resize(count);
            if (readPart(*blob, offset, buffer.data(), count) != count) {
                error = "A large value of the store could not be read";
                return false;
            }
            crc = crcOf(buffer.data(), count, crc);
            if (!sink.write(buffer.data(), count)) {
                error = "The store could not be written";
                return false;
            }
            offset += count;
        }
        if (blob->onDisk() && crc != blob->disk->crc) {
            error = "A large value of the store is damaged on disk";
            return false;
        }
        std::string crcBytes;
        putLe(crcBytes, crc, 4);
        if (!sink.write(crcBytes.data(), crcBytes.size())) {
            error = "The store could not be written";
            return false;
        }
    }
    std::string end;
    putLe(end, items_, 8);
    putLe(end, blobs_.size(), 8);
    if (!writeChunk(endTag, end)) {
        error = "The store could not be written";
        return false;
    }
    return true;
}

}  // namespace tv5
