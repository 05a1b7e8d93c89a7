#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vorn/xml/vorn_xmldoc.h"

namespace vorn {

// The walking position of an archive over an XmlDoc: a stack of entered
// nodes. Each level remembers, per element name, the child last entered, so
// a run of same-named children is read on from the last one.
class XmlDocumentCursor {
public:
    explicit XmlDocumentCursor(const XmlDoc* doc);

    std::uint32_t current() const { return levels_[top_].node; }
    std::size_t depth() const { return top_; }
    void enter(std::uint32_t node);
    bool leave();
    bool findChild(std::string_view name);
    bool enterFirstChild();
    bool enterFirstChildElement();
    bool enterNextChild();
    bool nextSibling();
    bool nextSiblingElement();
    bool enterCData();
    std::uint32_t appendChild(XmlDoc& doc, std::uint8_t kind);
    std::uint32_t findAttribute(std::string_view name) const { return doc_->findAttribute(current(), name); }
    bool hasAttribute(std::string_view name) const { return findAttribute(name) != 0; }

private:
    struct Level {
        std::uint32_t node = 0;
        std::uint32_t lastEntered = 0;
        std::vector<std::uint32_t> recent;
    };

    std::uint32_t nextElement(std::uint32_t from, std::string_view name) const;

    const XmlDoc* doc_;
    std::vector<Level> levels_;
    std::size_t top_ = 0;
};

}  // namespace vorn
