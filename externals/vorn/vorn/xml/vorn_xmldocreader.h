#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmlscanner.h"

namespace vorn {

namespace detail {

// Name classes of bytes: 1 name start (ASCII letters, "_" and ":"), 2 name
// character (also digits, "-" and "."). Bytes from 0x80 up are in neither.
constexpr std::array<std::uint8_t, 256> makeXmlNameClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 128; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        classes[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((start ? 1 : 0) | (name ? 2 : 0));
    }
    return classes;
}

inline constexpr std::array<std::uint8_t, 256> xmlNameClasses = makeXmlNameClasses();

}  // namespace detail

// Builds the node table of an XmlDoc from the scanner's events, by positions
// into the store only. A stack of the open elements and their last children
// lets appending skip the sibling chains.
class XmlDocBuilder {
public:
    using Char = char;

    static bool isNameStart(char c) { return (detail::xmlNameClasses[static_cast<unsigned char>(c)] & 1) != 0; }
    static bool isNameChar(char c) { return (detail::xmlNameClasses[static_cast<unsigned char>(c)] & 2) != 0; }

    explicit XmlDocBuilder(XmlDoc& doc);

    void startElement(std::uint32_t begin, std::uint32_t end);
    // An empty range (from "/>") closes the open element unchecked. Throws
    // XmlDocException for an end tag with nothing open or another name.
    bool endElement(std::uint32_t begin, std::uint32_t end);
    void startAttribute(std::uint32_t begin, std::uint32_t end);
    void attributeValue(std::uint32_t begin, std::uint32_t end, bool escaped, bool singleQuoted);
    void valueless();
    void text(std::uint32_t begin, std::uint32_t end, bool escaped);
    void cdata(std::uint32_t begin, std::uint32_t end) { addLeaf(XmlDoc::KindCData, begin, end, 0); }
    void comment(std::uint32_t begin, std::uint32_t end) { addLeaf(XmlDoc::KindComment, begin, end, 0); }
    // True when the open element keeps white-space-only text.
    bool keepsSpaceText() const;

    // The byte that ended the failing end tag's name; where its result's line
    // and column are counted to.
    std::uint32_t failedAt = 0;

private:
    std::uint32_t addNode(std::uint8_t kind, std::uint32_t begin, std::uint32_t end);
    void addLeaf(std::uint8_t kind, std::uint32_t begin, std::uint32_t end, std::uint8_t flags);
    [[noreturn]] void fail(const char* message, std::uint32_t begin, std::uint32_t end);

    XmlDoc& doc_;
    std::vector<std::uint32_t> stack_;
    std::uint64_t openDepth_ = 0;
    std::uint32_t attribute_ = 0;
};

// The byte scanner of the compact document's text.
class XmlDocReader : public XmlScanner<XmlDocBuilder> {
public:
    using XmlScanner::XmlScanner;
};

}  // namespace vorn
