#include "vorn/xml/vorn_xmlcursor.h"

#include <algorithm>

namespace vorn {

namespace {

bool isElementNamed(const DomNode& node, const String& name) {
    const DomElement* element = node.asElement();
    return element && element->name() == name;
}

}  // namespace

void XmlCursor::reset(DomComposite& document) {
    levels_.clear();
    levels_.push_back(Level{&document, {}, document.children().begin()});
    active_ = 0;
}

bool XmlCursor::isValid() const {
    return hasActive() && (active_ == 0 || levels_[active_].position != levels_[active_].container->children().end());
}

DomNode* XmlCursor::currentNode() const {
    if (!hasActive()) {
        return nullptr;
    }
    const Level& level = levels_[active_];
    return level.position == level.container->children().end() ? nullptr : level.position->get();
}

DomNode* XmlCursor::parentNode() const {
    if (!hasActive() || active_ == 0) {
        return nullptr;
    }
    const Level& level = levels_[active_ - 1];
    return level.position == level.container->children().end() ? nullptr : level.position->get();
}

bool XmlCursor::equals(const XmlCursor& other) const {
    if (!isValid() && !other.isValid()) {
        return true;
    }
    return currentNode() == other.currentNode();
}

void XmlCursor::trim() {
    if (hasActive()) {
        levels_.resize(active_ + 1);
    }
}

void XmlCursor::descend() {
    if (!hasActive()) {
        return;
    }
    trim();
    DomNode* node = currentNode();
    DomComposite* container = node ? node->asComposite() : nullptr;
    if (!container) {
        return;
    }
    levels_.push_back(Level{container, {}, container->children().begin()});
    active_ = levels_.size() - 1;
}

void XmlCursor::descendToLast() {
    if (!hasActive()) {
        return;
    }
    trim();
    DomNode* node = currentNode();
    DomComposite* container = node ? node->asComposite() : nullptr;
    if (!container || !container->hasChildren()) {
        return;
    }
    levels_.push_back(Level{container, {}, std::prev(container->children().end())});
    active_ = levels_.size() - 1;
}

void XmlCursor::ascend() {
    if (hasActive() && active_ != 0) {
        trim();
        --active_;
    }
}

void XmlCursor::appendChild(DomNode* node) {
    DomNode* current = currentNode();
    DomComposite* container = current ? current->asComposite() : nullptr;
    if (!container) {
        delete node;
        return;
    }
    trim();
    const DomChildPosition position = container->appendChildAt(node);
    levels_.push_back(Level{container, {}, position});
    active_ = levels_.size() - 1;
}

bool XmlCursor::findInLevel(std::size_t index, const String& name) {
    Level& level = levels_[index];
    const DomChildPosition end = level.container->children().end();
    auto mark = std::find_if(level.marks.begin(), level.marks.end(),
                             [&name](const auto& entry) { return entry.first == name; });
    DomChildPosition start = level.container->children().begin();
    if (mark != level.marks.end()) {
        start = mark->second == end ? end : std::next(mark->second);
    }
    DomChildPosition found =
        std::find_if(start, end, [&name](const auto& child) { return isElementNamed(*child, name); });
    // Levels cached above belong to the node this level stood on before.
    levels_.resize(index + 1);
    level.position = found;
    if (mark != level.marks.end()) {
        mark->second = found;
    } else if (found != end) {
        level.marks.emplace_back(name, found);
    }
    return found != end;
}

bool XmlCursor::enterCachedOrDescend() {
    if (active_ + 1 < levels_.size()) {
        ++active_;
        return true;
    }
    const std::size_t before = active_;
    descend();
    return active_ != before;
}

bool XmlCursor::openChild(const String& name) {
    if (!hasActive() || !enterCachedOrDescend()) {
        return false;
    }
    return findInLevel(active_, name);
}

bool XmlCursor::findInActive(const String& name) {
    return hasActive() && findInLevel(active_, name);
}

bool XmlCursor::currentHasChild(const String& name) const {
    const DomNode* node = currentNode();
    const DomElement* element = node ? node->asElement() : nullptr;
    if (!element) {
        return false;
    }
    return std::any_of(element->children().begin(), element->children().end(),
                       [&name](const auto& child) { return isElementNamed(*child, name); });
}

bool XmlCursor::currentHasAttribute(const String& name) const {
    const DomNode* node = currentNode();
    bool found = false;
    if (node && node->asElement()) {
        node->attribute(name, &found);
    }
    return found;
}

bool XmlCursor::openFirstChildElement() {
    if (!hasActive() || !enterCachedOrDescend()) {
        return false;
    }
    Level& level = levels_[active_];
    levels_.resize(active_ + 1);
    const DomChildPosition end = level.container->children().end();
    level.position = std::find_if(level.container->children().begin(), end,
                                  [](const auto& child) { return child->asElement() != nullptr; });
    return level.position != end;
}

bool XmlCursor::nextSiblingElement() {
    if (!hasActive() || active_ == 0) {
        return false;
    }
    Level& level = levels_[active_];
    const DomChildPosition end = level.container->children().end();
    if (level.position == end) {
        return false;
    }
    const DomChildPosition found =
        std::find_if(std::next(level.position), end, [](const auto& child) { return child->asElement() != nullptr; });
    if (found == end) {
        return false;
    }
    levels_.resize(active_ + 1);
    level.position = found;
    return true;
}

XmlNamedChildIterator::XmlNamedChildIterator(DomNode& node, const String& name)
    : container_(node.asComposite()), name_(name) {
    finished_ = container_ == nullptr;
}

bool XmlNamedChildIterator::next() {
    if (finished_) {
        return false;
    }
    const DomChildPosition end = container_->children().end();
    position_ = started_ ? std::next(position_) : container_->children().begin();
    started_ = true;
    position_ = std::find_if(position_, end, [this](const auto& child) { return isElementNamed(*child, name_); });
    if (position_ == end) {
        finished_ = true;
        name_.clear();
        current_ = nullptr;
        return false;
    }
    current_ = (*position_)->asElement();
    return true;
}

}  // namespace vorn
