#pragma once

#include <utility>
#include <vector>

#include "vorn/xml/vorn_dom.h"

namespace vorn {

// A movable position in a Dom: builds (append below the current node, step
// back up) and reads by name (asking again for a name gives the next element
// of that name, other names keeping their own place).
class XmlCursor {
public:
    void reset(DomComposite& document);
    bool isValid() const;
    DomNode* currentNode() const;
    DomNode* parentNode() const;
    bool equals(const XmlCursor& other) const;

    void descend();
    void descendToLast();
    void ascend();
    void appendChild(DomNode* node);
    bool openChild(const String& name);
    bool findInActive(const String& name);
    bool currentHasChild(const String& name) const;
    bool currentHasAttribute(const String& name) const;
    // The first child element of any name, and the element after the current one.
    bool openFirstChildElement();
    bool nextSiblingElement();

private:
    struct Level {
        DomComposite* container = nullptr;
        std::vector<std::pair<String, DomChildPosition>> marks;
        DomChildPosition position;
    };

    bool hasActive() const { return active_ < levels_.size(); }
    void trim();
    bool findInLevel(std::size_t index, const String& name);
    bool enterCachedOrDescend();

    std::vector<Level> levels_;
    std::size_t active_ = 0;
};

// Walks all children of one node in order.
class XmlChildIterator {
public:
    explicit XmlChildIterator(DomComposite& container)
        : container_(container), position_(container.children().begin()) {}
    void next() {
        if (!atEnd()) {
            ++position_;
        }
    }
    bool atEnd() const { return position_ == container_.children().end(); }
    DomNode* current() const { return atEnd() ? nullptr : position_->get(); }
    void rewind() { position_ = container_.children().begin(); }

private:
    DomComposite& container_;
    DomChildPosition position_;
};

// Walks the child elements of one name.
class XmlNamedChildIterator {
public:
    XmlNamedChildIterator(DomNode& node, const String& name);
    bool next();
    DomElement* current() const { return current_; }

private:
    DomComposite* container_;
    String name_;
    DomChildPosition position_;
    bool started_ = false;
    bool finished_ = false;
    DomElement* current_ = nullptr;
};

}  // namespace vorn
