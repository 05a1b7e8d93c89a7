#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorn_xmldoc.h"

namespace vorn {

// Builds the node table of an XmlDoc from the reader's events, by positions
// into the store only. A stack of the open elements and their last children
// lets appending skip the sibling chains.
class XmlDocBuilder {
public:
    explicit XmlDocBuilder(XmlDoc& doc);

    void startElement(std::uint32_t begin, std::uint32_t end);
    // An empty range (from "/>") closes the open element unchecked.
    void endElement(std::uint32_t begin, std::uint32_t end);
    void addLeaf(std::uint8_t kind, std::uint32_t begin, std::uint32_t end, std::uint8_t flags = 0);
    void startAttribute(std::uint32_t begin, std::uint32_t end);
    void attributeValue(std::uint32_t begin, std::uint32_t end, std::uint8_t flags);
    void markValueless();
    // True when the open element keeps white-space-only text.
    bool openElementKeepsSpace() const;

    // Where the driver stands, for the results of the tag checks.
    std::uint32_t line = 1;
    std::uint32_t column = 0;

private:
    std::uint32_t addNode(std::uint8_t kind, std::uint32_t begin, std::uint32_t end);
    [[noreturn]] void fail(const char* message, std::uint32_t begin, std::uint32_t end) const;

    XmlDoc& doc_;
    std::vector<std::uint32_t> stack_;
    std::uint64_t openDepth_ = 0;
    std::uint32_t attribute_ = 0;
};

// The byte scanner of the XML text: one transition per byte, no look-ahead,
// names, texts and values recorded as ranges of the store.
class XmlDocReader {
public:
    // Deeper nesting is refused, so that no walk over the tree runs out of stack.
    static constexpr std::int32_t maxDepth = 1024;

    XmlDocReader(XmlDocBuilder& builder, const char* text) : builder_(builder), text_(text) {}

    // 0 to go on, 1 for a syntax error at the byte at position.
    int step(std::uint32_t position);
    std::int32_t depth() const { return depth_; }
    // Whether the text may end in the current state.
    bool atCleanEnd() const { return state_ == 0 || state_ == 25 || state_ == 26; }

private:
    void endText(std::uint32_t position);

    XmlDocBuilder& builder_;
    const char* text_;
    int state_ = 0;
    int returnState_ = 0;
    std::uint32_t mark_ = 0;
    std::uint32_t endMark_ = 0;
    std::string tail_;
    std::int32_t depth_ = 0;
    char quote_ = '"';
    bool ampersand_ = false;
    bool whiteSpaceRun_ = false;
    bool previousWhiteSpace_ = false;
    bool quoted_ = false;
};

}  // namespace vorn
