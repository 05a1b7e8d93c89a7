#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_stream.h"

namespace vorn {

// The outcome of loading or parsing; column counts bytes since the last line feed.
struct XmlDocResult {
    bool ok = true;
    String message;
    std::uint32_t offset = 0;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

class XmlDocException : public Exception {
public:
    explicit XmlDocException(const XmlDocResult& result) : Exception(result.message), result_(result) {}
    const XmlDocResult& result() const { return result_; }

private:
    XmlDocResult result_;
};

// The compact XML document: all text in one byte store, nodes as fixed
// records in a flat table pointing into it. Loading records positions only;
// text is unescaped when a value is asked for.
class XmlDoc {
public:
    enum Kind : std::uint8_t {
        KindDocument = 1,
        KindProcessingInstruction = 2,
        KindElement = 3,
        KindText = 4,
        KindCData = 5,
        KindComment = 6,
        KindAttribute = 7,
    };
    enum Flag : std::uint8_t {
        FlagEscaped = 1,
        FlagPreserveSpace = 2,
        FlagSingleQuoted = 4,
        FlagNoValue = 8,
    };

    struct Node {
        std::uint8_t kind = 0;
        std::uint8_t flags = 0;
        std::uint16_t nameLength = 0;
        std::uint32_t position = 0;
        std::uint32_t next = 0;
        std::uint32_t linkA = 0;
        std::uint32_t linkB = 0;
    };

    // Position in the low 32 bits, length in the high 32 bits; length 0 is empty.
    using TextRef = std::uint64_t;
    static TextRef makeRef(std::uint32_t position, std::uint32_t length) {
        return static_cast<TextRef>(length) << 32 | position;
    }
    static std::uint32_t refPosition(TextRef ref) { return static_cast<std::uint32_t>(ref); }
    static std::uint32_t refLength(TextRef ref) { return static_cast<std::uint32_t>(ref >> 32); }

    static constexpr std::uint32_t nodesPerBlock = 52428;
    static constexpr std::uint32_t textBlockSize = 1u << 20;
    // Fixed 20-byte records: a block of them fills just under one MiB.
    static_assert(sizeof(Node) == 20 && sizeof(Node) * nodesPerBlock <= textBlockSize);

    XmlDoc();
    XmlDoc(const XmlDoc&) = delete;
    XmlDoc& operator=(const XmlDoc&) = delete;
    ~XmlDoc();

    void reset();
    XmlDocResult loadFile(const String& path);
    XmlDocResult loadStream(TStream& stream);
    XmlDocResult parse(std::string_view bytes);

    bool preserveWhitespace() const { return preserveWhitespace_; }
    void setPreserveWhitespace(bool on) { preserveWhitespace_ = on; }

    std::uint32_t nodeCount() const { return nodeCount_; }
    std::uint64_t textSize() const { return textSize_; }
    const Node& node(std::uint32_t index) const { return nodeAt(index); }
    std::uint8_t kind(std::uint32_t index) const { return nodeAt(index).kind; }
    std::uint8_t nodeFlags(std::uint32_t index) const { return nodeAt(index).flags; }
    void setNodeFlags(std::uint32_t index, std::uint8_t bits) { nodeAt(index).flags |= bits; }
    void clearFlag8(std::uint32_t index) { nodeAt(index).flags &= static_cast<std::uint8_t>(~FlagNoValue); }

    // Navigation; 0 means none.
    std::uint32_t firstChild(std::uint32_t index) const;
    std::uint32_t lastChild(std::uint32_t index) const;
    std::uint32_t firstAttribute(std::uint32_t index) const;
    std::uint32_t nextSibling(std::uint32_t index) const { return index == 0 ? 0 : nodeAt(index).next; }
    TextRef attributeValueRef(std::uint32_t attribute) const;
    TextRef nameRef(std::uint32_t index) const;
    // The attribute of that name, or 0.
    std::uint32_t findAttribute(std::uint32_t index, std::string_view name) const;

    // Building.
    std::uint32_t appendChild(std::uint32_t parent, std::uint8_t kind);
    std::uint32_t appendChildWithText(std::uint32_t parent, std::uint8_t kind, TextRef text);
    std::uint32_t addAttributeNode(std::uint32_t index);
    std::uint32_t addAttribute(std::uint32_t index, std::string_view utf8Name);
    std::uint32_t insertAfter(std::uint32_t sibling, std::uint8_t kind);
    void setNodeText(std::uint32_t index, TextRef text);
    void setAttributeValue(std::uint32_t attribute, TextRef value);
    // Appends text escaped for the node's kind and flags; sets the escaped flag
    // when any character was replaced.
    TextRef storeText(std::uint32_t index, const String& text);
    TextRef storeText(std::uint32_t index, std::string_view utf8);
    TextRef storeRawText(const char* begin, const char* end);
    // storeText, then the node's text (or an attribute's value).
    void setTextEscaped(std::uint32_t index, const String& text);
    void setTextEscaped(std::uint32_t index, std::string_view utf8);
    // Copies the source node's attributes and children into destination.
    void copyChildren(std::uint32_t destination, std::uint32_t source, const XmlDoc& sourceDoc);
    void copyAttributes(std::uint32_t destination, std::uint32_t source, const XmlDoc& sourceDoc);
    TextRef copyText(const XmlDoc& other, TextRef ref);

    // Reading text.
    std::string_view referenceView(TextRef ref) const;
    // Empty when the text must be unescaped first or spans two blocks.
    std::string_view textView(std::uint32_t index, TextRef ref) const;
    void appendRawText(TextRef ref, std::string& out) const;
    void appendText(std::uint32_t index, TextRef ref, std::string& out) const;
    void text(std::uint32_t index, TextRef ref, std::string& out) const;
    void text(std::uint32_t index, TextRef ref, String& out) const;
    void appendText(std::uint32_t index, TextRef ref, String& inout) const;
    // Unescapes and normalises white space unless flags hold 1 (raw) or 2 (keep).
    enum ReadFlag : int { ReadRaw = 1, ReadKeepWhitespace = 2 };
    void readToken(TextRef ref, std::string& out, int flags) const;
    // The text with the marker that splits a section around "]]>" removed.
    void readCDataText(TextRef ref, std::string& out) const;

    // Comparisons, byte for byte.
    bool textEquals(TextRef ref, std::string_view view) const;
    bool nameEquals(std::uint32_t index, std::string_view view) const;
    bool sameName(std::uint32_t index, TextRef ref) const;

private:
    Node& nodeAt(std::uint32_t index) { return nodeBlocks_[index / nodesPerBlock][index % nodesPerBlock]; }
    const Node& nodeAt(std::uint32_t index) const { return nodeBlocks_[index / nodesPerBlock][index % nodesPerBlock]; }
    std::uint32_t newNode(std::uint8_t kind);
    // Room for up to size more bytes at the end of the store, within one
    // block; size becomes what fits. The caller fills it and counts it in.
    char* storeRoom(std::size_t& size);
    void appendBytes(const char* data, std::size_t size);
    TextRef appendToStore(std::string_view bytes);
    XmlDocResult runReader();
    void locate(std::uint32_t offset, std::uint32_t& line, std::uint32_t& column) const;
    bool isValueRef(std::uint32_t index, TextRef ref) const;
    template <class Visit>
    void forEachBlock(TextRef ref, Visit visit) const;

    std::vector<std::unique_ptr<Node[]>> nodeBlocks_;
    std::uint32_t nodeCount_ = 0;
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    std::uint64_t textSize_ = 0;
    mutable std::string scratch_;
    bool preserveWhitespace_ = false;
};

using XmlDocPtr = std::shared_ptr<XmlDoc>;

}  // namespace vorn
