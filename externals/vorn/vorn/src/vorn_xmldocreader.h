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

    // The byte that ended the failing end tag's name; where its result's line
    // and column are counted to.
    std::uint32_t failedAt = 0;

private:
    std::uint32_t addNode(std::uint8_t kind, std::uint32_t begin, std::uint32_t end);
    [[noreturn]] void fail(const char* message, std::uint32_t begin, std::uint32_t end);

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

    explicit XmlDocReader(XmlDocBuilder& builder) : builder_(builder) {}

    // 0 to go on, 1 for a syntax error at the byte c at position.
    int step(std::uint32_t position, unsigned char c);
    // Steps through the bytes of [start, end), which begin at bytes; returns
    // the position of the byte refused, or end. Runs of text, values, names
    // and comments are taken in tight loops.
    std::uint32_t run(const char* bytes, std::uint32_t start, std::uint32_t end);
    std::int32_t depth() const { return depth_; }
    // Whether the text may end in the current state.
    bool atCleanEnd() const { return state_ == 0 || state_ == 25 || state_ == 26; }

private:
    void endText(std::uint32_t position);

    XmlDocBuilder& builder_;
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
    bool nonSpace_ = false;
};

}  // namespace vorn
