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

// The tree payload, in a buffer that grows as it fills. Bytes are written
// through a local cursor: stores through a char pointer could alias a member,
// which would be reloaded after every byte.
class TreeOut {
public:
    // A cursor with room for count more bytes; commit takes it back.
    char* claim(size_t count) {
        if (capacity_ - used_ < count) {
            const size_t capacity = std::max(capacity_ * 2, used_ + std::max<size_t>(count, 4096));
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            if (used_)
                std::memcpy(grown.get(), buffer_.get(), used_);
            buffer_ = std::move(grown);
            capacity_ = capacity;
        }
        return buffer_.get() + used_;
    }
    void commit(const char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }

    void item() { ++items_; }
    uint64_t items() const { return items_; }
    size_t size() const { return used_; }
    std::unique_ptr<char[]> take() { return std::move(buffer_); }

private:
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t used_ = 0;
    uint64_t items_ = 0;
};

void putU16(char*& out, uint16_t value) {
    out[0] = static_cast<char>(value & 0xFF);
    out[1] = static_cast<char>(value >> 8);
    out += 2;
}

void putVarint(char*& out, uint64_t value) {
    while (value >= 0x80) {
        *out++ = static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<char>(value);
}

void putBytes(char*& out, std::string_view bytes) {
    copyBytes(out, bytes.data(), bytes.size());
    out += bytes.size();
}

constexpr uint64_t maxVarint = 10;

// The bytes of a value below the blob size: in its item's block, or a large value in memory.
std::string_view treeBytes(const Value& value) {
    return isLarge(value) ? std::string_view(largeOf(value)->bytes()) : smallBytes(value);
}

// Bytes the tree takes for the item at most.
size_t encodedBound(const Item& item) {
    size_t room = 2 * maxVarint + item.values.size() * (2 + maxVarint);
    if (!item.values.holdsLarge())
        return room + item.values.smallBytesBound();
    for (const Value& value : item.values) {
        const uint64_t size = sizeOf(value);
        room += size >= blobThreshold ? 0 : static_cast<size_t>(size);
    }
    return room;
}

void encodeItem(const Item& item, TreeOut& out, std::vector<const Value*>& blobs) {
    out.item();
    char* at = out.claim(encodedBound(item));
    putVarint(at, item.values.size());
    for (const Value& value : item.values) {
        const uint64_t size = sizeOf(value);
        putU16(at, value.vid);
        if (size >= blobThreshold) {
            putVarint(at, size << 1 | 1);
            blobs.push_back(&value);
        } else {
            putVarint(at, size << 1);
            putBytes(at, treeBytes(value));
        }
    }
    putVarint(at, groupsOf(item).size());
    out.commit(at);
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
        const auto& groups = groupsOf(*top.item);
        if (top.group >= groups.size()) {
            stack.pop_back();
            continue;
        }
        const Group* group = groups[top.group];
        if (top.index == 0) {
            char* at = out.claim(2 + maxVarint);
            putU16(at, group->tid);
            putVarint(at, group->items.size());
            out.commit(at);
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

// A place in the tree payload. Every read checks its count against what is
// left and answers why it failed, or null. It is copied into locals in hot
// loops, where it stays in registers.
struct TreeCursor {
    const char* base;
    const char* at;
    const char* end;

    size_t position() const { return static_cast<size_t>(at - base); }
    size_t left() const { return static_cast<size_t>(end - at); }

    const char* u16(uint16_t& value) {
        if (left() < 2)
            return "the tree ends inside a number";
        value = static_cast<uint16_t>(static_cast<uint8_t>(at[0]) | static_cast<uint8_t>(at[1]) << 8);
        at += 2;
        return nullptr;
    }

    const char* varint(uint64_t& value) {
        if (at < end && static_cast<uint8_t>(*at) < 0x80) {  // most numbers are small
            value = static_cast<uint8_t>(*at++);
            return nullptr;
        }
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end)
                return "the tree ends inside a number";
            const auto byte = static_cast<uint8_t>(*at++);
            if (shift == 63 && byte > 1)
                return "a number is too large";
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return nullptr;
        }
        return "a number is too long";
    }

    const char* bytes(uint64_t count, std::string_view& out) {
        if (count > left())
            return "a value is longer than the tree";
        out = std::string_view(at, static_cast<size_t>(count));
        at += count;
        return nullptr;
    }
};

// Reads the tree payload, keeping the first failure with where it happened.
class TreeReader {
public:
    explicit TreeReader(std::string_view bytes) : cursor{bytes.data(), bytes.data(), bytes.data() + bytes.size()} {}

    bool u16(uint16_t& value) { return succeeded(cursor.u16(value)); }
    bool varint(uint64_t& value) { return succeeded(cursor.varint(value)); }
    bool bytes(uint64_t count, std::string_view& out) { return succeeded(cursor.bytes(count, out)); }

    bool atEnd() const { return cursor.at == cursor.end; }
    size_t left() const { return cursor.left(); }

    bool succeeded(const char* failure) { return !failure || fail(failure); }
    bool fail(std::string_view what) {
        if (error.empty())
            error = std::string(what) + " (tree byte " + std::to_string(cursor.position()) + ")";
        return false;
    }

    TreeCursor cursor;
    std::string error;
};

struct BlobChunk {
    uint64_t offset;
    uint64_t length;
    uint32_t crc;
};

class TreeDecoder {
public:
    TreeDecoder(Session& session, std::string_view tree, const std::vector<BlobChunk>& blobs, const ImageSource& source,
                bool verified)
        : session_(session), reader_(tree), blobs_(blobs), source_(source), verified_(verified),
          pool_(newPool(session)) {}

    // items: what the end chunk counts, bounded by what the tree can hold.
    Item* decode(uint64_t items, std::string& error) {
        pool_.reserve(static_cast<size_t>(std::min<uint64_t>(items, reader_.left() / 2 + 1)));
        // Blocks take about twice the tree: an entry of 8 bytes for the 3 to 7 a small value takes.
        pool_.blocks().expect(reader_.left() * 2);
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
        if (!reader_.varint(valueCount) || !readValues(item, valueCount))
            return false;
        uint64_t groupCount = 0;
        if (!reader_.varint(groupCount))
            return false;
        if (groupCount > 65536)
            return reader_.fail("an item has more groups than type ids exist");
        stack.push_back({&item, groupCount, 0, nullptr});
        return true;
    }

    // Small values go straight into the item's block; an item with a large
    // one takes the longer way through a draft.
    bool readValues(Item& item, uint64_t count) {
        const TreeCursor start = reader_.cursor;
        TreeCursor stop = start;
        const char* failure = nullptr;
        // Writes what it found only as it returns: stores inside the loop would
        // be repeated after every byte written into the block.
        auto each = [&](auto&& visit) {
            TreeCursor in = start;
            uint16_t last = 0;
            for (uint64_t i = 0; i < count; ++i) {
                uint16_t vid = 0;
                uint64_t sizeAndFlag = 0;
                std::string_view bytes;
                const char* why = in.u16(vid);
                if (!why)
                    why = in.varint(sizeAndFlag);
                if (!why && i > 0 && vid <= last)
                    why = "values are not in ascending order";
                const bool isSmall = !(sizeAndFlag & 1) && (sizeAndFlag >> 1) <= blockValueLimit;
                if (!why && isSmall)
                    why = in.bytes(sizeAndFlag >> 1, bytes);
                if (why || !isSmall) {
                    failure = why;
                    stop = in;
                    return false;
                }
                last = vid;
                visit(vid, bytes);
            }
            stop = in;
            return true;
        };
        const bool stored = item.values.assignSmall(each, &pool_.blocks());
        reader_.cursor = stop;
        if (stored)
            return true;
        if (failure)
            return reader_.fail(failure);
        reader_.cursor = start;
        for (uint64_t i = 0; i < count; ++i) {
            if (!readValue())
                return false;
        }
        values_.storeIn(item.values, &pool_.blocks());
        return true;
    }

    bool readValue() {
        uint16_t vid = 0;
        uint64_t sizeAndFlag = 0;
        if (!reader_.u16(vid) || !reader_.varint(sizeAndFlag))
            return false;
        if (!values_.empty() && values_.lastVid() >= vid)
            return reader_.fail("values are not in ascending order");
        const uint64_t size = sizeAndFlag >> 1;
        if (sizeAndFlag & 1)
            return readBlob(vid, size);
        std::string_view bytes;
        if (!reader_.bytes(size, bytes))
            return false;
        values_.add(vid, bytes);
        return true;
    }

    bool readBlob(uint16_t vid, uint64_t size) {
        if (nextBlob_ >= blobs_.size())
            return reader_.fail("a large value has no data chunk");
        const BlobChunk& blob = blobs_[nextBlob_++];
        if (blob.length != size)
            return reader_.fail("a large value's size differs from its data chunk");
        if (std::shared_ptr<DiskFile> disk = source_.disk()) {
            values_.add(vid,
                        std::make_unique<LargeValue>(std::move(disk), blob.offset, blob.length, blob.crc, verified_));
            return true;
        }
        if (blob.length > SIZE_MAX)
            return reader_.fail("a large value is too large for this machine");
        std::string bytes(static_cast<size_t>(blob.length), '\0');
        if (!source_.read(blob.offset, bytes.data(), blob.length))
            return reader_.fail("a large value cannot be read");
        values_.add(vid, std::make_unique<LargeValue>(std::move(bytes)));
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
        Item& parent = *frame.item;
        if (!parent.children)
            parent.children = std::make_unique<Children>();
        auto group = std::make_unique<Group>();
        group->parent = &parent;
        group->tid = tid;
        group->items.reserve(static_cast<size_t>(count));
        frame.group = group.get();
        parent.children->order.reserve(parent.children->owned.size() + 1);
        parent.children->owned.push_back(std::move(group));
        frame.itemsLeft = count;
        return true;
    }

    bool groupsDistinct(const Item& item) {
        const auto& groups = groupsOf(item);
        if (groups.size() < 2)
            return true;
        std::vector<uint16_t> tids;
        tids.reserve(groups.size());
        for (const Group* group : groups)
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
    const bool verified_;
    ItemPool& pool_;
    ValueDraft values_;  // of the item being read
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
    TreeDecoder decoder(session, tree, blobs, source, checkBlobs);
    Item* root = nullptr;
    try {
        root = decoder.decode(endItems, result.error);
    } catch (...) {
        session.pools.pop_back();  // the items made so far
        throw;
    }
    if (root && (decoder.items() != endItems || decoder.blobsUsed() != blobs.size())) {
        result.error = "The store is damaged: the item count does not match";
        root = nullptr;
    }
    if (!root) {
        result.error = "The store is damaged: " + result.error;
        session.pools.pop_back();
    }
    result.root = root;
    result.leftOnDisk = root && !blobs.empty() && source.disk();
    return result;
}

ImageWriter::ImageWriter(const Item& root) {
    TreeOut out;
    encodeTree(root, out, blobs_);
    treeSize_ = out.size();
    tree_ = out.take();
    items_ = out.items();
}

uint64_t ImageWriter::size() const {
    uint64_t total = headerSize + chunkOverhead + treeSize_ + chunkOverhead + endPayloadSize;
    for (const Value* blob : blobs_)
        total += chunkOverhead + sizeOf(*blob);
    return total;
}

int32_t ImageWriter::loadValuesLyingIn(int fd) const {
    for (const Value* blob : blobs_) {
        const LargeValue& large = *largeOf(*blob);
        if (!large.inMemory() && large.file()->isFileOf(fd)) {
            if (const int32_t status = large.load(); status != TV5_OK)
                return status;
        }
    }
    return TV5_OK;
}

bool ImageWriter::write(ImageSink& sink, std::string& error) const {
    auto writeChunk = [&sink](uint32_t tag, std::string_view payload) {
        const std::string head = chunkHeader(tag, payload.size());
        std::string crc;
        putLe(crc, crcOf(payload.data(), payload.size()), 4);
        return sink.write(head.data(), head.size()) && sink.write(payload.data(), payload.size()) &&
               sink.write(crc.data(), crc.size());
    };
    const std::string header = fileHeader();
    if (!sink.write(header.data(), header.size()) || !writeChunk(treeTag, {tree_.get(), treeSize_})) {
        error = "The store could not be written";
        return false;
    }
    std::string buffer;
    for (const Value* blob : blobs_) {
        const LargeValue& large = *largeOf(*blob);
        const uint64_t size = large.size();
        const std::string head = chunkHeader(blobTag, size);
        if (!sink.write(head.data(), head.size())) {
            error = "The store could not be written";
            return false;
        }
        // Values on disk were checked when first read; the checksum computed here
        // also catches a file changed since.
        const bool fromDisk = !large.inMemory();
        uint32_t crc = crcOf(nullptr, 0);
        for (uint64_t offset = 0; offset < size;) {
            const auto count = static_cast<size_t>(std::min(size - offset, copyBlock));
            buffer.resize(count);
            if (large.read(offset, buffer.data(), count) != TV5_OK) {
                error = "A large value of the store could not be read or is damaged on disk";
                return false;
            }
            crc = crcOf(buffer.data(), count, crc);
            if (!sink.write(buffer.data(), count)) {
                error = "The store could not be written";
                return false;
            }
            offset += count;
        }
        if (fromDisk && crc != large.diskCrc()) {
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
