#include "vorn/xml/vorn_xmldocumentcursor.h"

#include <algorithm>

namespace vorn {

XmlDocumentCursor::XmlDocumentCursor(const XmlDoc* doc) : doc_(doc), levels_(1) {}

void XmlDocumentCursor::enter(std::uint32_t node) {
    Level& parent = levels_[top_];
    parent.lastEntered = node;
    ++top_;
    if (top_ == levels_.size()) {
        levels_.emplace_back();
    }
    Level& level = levels_[top_];
    level.node = node;
    level.lastEntered = 0;
    level.recent.clear();
    if (doc_->kind(node) != XmlDoc::KindElement) {
        return;
    }
    std::vector<std::uint32_t>& recent = levels_[top_ - 1].recent;
    const XmlDoc::TextRef name = doc_->nameRef(node);
    const auto same =
        std::find_if(recent.begin(), recent.end(), [&](std::uint32_t entry) { return doc_->sameName(entry, name); });
    if (same != recent.end()) {
        recent.erase(same);
    }
    recent.insert(recent.begin(), node);
}

bool XmlDocumentCursor::leave() {
    if (top_ == 0) {
        return false;
    }
    --top_;
    return true;
}

std::uint32_t XmlDocumentCursor::nextElement(std::uint32_t from, std::string_view name) const {
    for (std::uint32_t child = from; child != 0; child = doc_->nextSibling(child)) {
        if (doc_->kind(child) == XmlDoc::KindElement && (name.data() == nullptr || doc_->nameEquals(child, name))) {
            return child;
        }
    }
    return 0;
}

bool XmlDocumentCursor::findChild(std::string_view name) {
    std::vector<std::uint32_t>& recent = levels_[top_].recent;
    const auto last =
        std::find_if(recent.begin(), recent.end(), [&](std::uint32_t entry) { return doc_->nameEquals(entry, name); });
    std::uint32_t found = 0;
    if (last != recent.end()) {
        std::rotate(recent.begin(), last, last + 1);
        found = nextElement(doc_->nextSibling(recent.front()), name);
    } else {
        found = nextElement(doc_->firstChild(current()), name);
    }
    if (found == 0) {
        return false;
    }
    enter(found);
    return true;
}

bool XmlDocumentCursor::enterFirstChild() {
    const std::uint32_t child = doc_->firstChild(current());
    if (child == 0) {
        return false;
    }
    enter(child);
    return true;
}

bool XmlDocumentCursor::enterFirstChildElement() {
    const std::uint32_t child = nextElement(doc_->firstChild(current()), {});
    if (child == 0) {
        return false;
    }
    enter(child);
    return true;
}

bool XmlDocumentCursor::enterNextChild() {
    const Level& level = levels_[top_];
    const std::uint32_t child =
        level.lastEntered == 0 ? doc_->firstChild(level.node) : doc_->nextSibling(level.lastEntered);
    if (child == 0) {
        return false;
    }
    enter(child);
    return true;
}

bool XmlDocumentCursor::nextSibling() {
    const std::uint32_t sibling = top_ == 0 ? 0 : doc_->nextSibling(current());
    if (sibling == 0) {
        return false;
    }
    leave();
    enter(sibling);
    return true;
}

bool XmlDocumentCursor::nextSiblingElement() {
    const std::uint32_t sibling = top_ == 0 ? 0 : nextElement(doc_->nextSibling(current()), {});
    if (sibling == 0) {
        return false;
    }
    leave();
    enter(sibling);
    return true;
}

bool XmlDocumentCursor::enterCData() {
    for (std::uint32_t child = doc_->firstChild(current()); child != 0; child = doc_->nextSibling(child)) {
        if (doc_->kind(child) == XmlDoc::KindCData) {
            enter(child);
            return true;
        }
    }
    return false;
}

std::uint32_t XmlDocumentCursor::appendChild(XmlDoc& doc, std::uint8_t kind) {
    const Level& level = levels_[top_];
    // While building, the child entered last is the last child: appending
    // after it saves walking the sibling chain.
    const std::uint32_t child = (level.lastEntered != 0 && doc.nextSibling(level.lastEntered) == 0)
                                    ? doc.insertAfter(level.lastEntered, kind)
                                    : doc.appendChild(level.node, kind);
    enter(child);
    return child;
}

}  // namespace vorn
