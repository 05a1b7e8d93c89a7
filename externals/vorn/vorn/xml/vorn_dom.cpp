#include "vorn/xml/vorn_dom.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_atomicfilewriter.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_domxmlformat.h"

namespace vorn {

const String& DomNode::emptyString() {
    static const String empty;
    return empty;
}

const String& DomNode::attribute(const String&, bool* found) const {
    if (found) {
        *found = false;
    }
    return emptyString();
}

void DomNode::writeContent(Archive&) const {}

void DomNode::remove() {
    if (parent_) {
        parent_->removeChild(this);
    }
}

DomComposite::DomComposite(const DomComposite& other) : DomNode() {
    other.cloneChildrenInto(*this);
}

void DomComposite::cloneChildrenInto(DomComposite& target) const {
    for (const auto& child : children_) {
        target.appendChild(child->clone());
    }
}

void DomComposite::writeContent(Archive& archive) const {
    for (const auto& child : children_) {
        child->writeTo(archive);
    }
}

DomChildPosition DomComposite::appendChildAt(DomNode* node) {
    if (children_.size() >= children_.max_size()) {
        throw std::length_error("list too long");
    }
    node->parent_ = this;
    children_.emplace_back(node);
    return std::prev(children_.end());
}

DomNode* DomComposite::appendChild(DomNode* node) {
    return appendChildAt(node)->get();
}

DomElement* DomComposite::appendElement(const String& name) {
    return static_cast<DomElement*>(appendChild(new DomElement(name)));
}

DomElement* DomComposite::findChildElement(const String& name) const {
    for (const auto& child : children_) {
        DomElement* element = child->asElement();
        if (element && element->name() == name) {
            return element;
        }
    }
    return nullptr;
}

namespace {

template <class Step>
DomElement* walkPath(DomComposite* start, const String& path, Step step) {
    DomNode* current = start;
    const std::u16string_view text = path.view();
    std::size_t begin = 0;
    while (begin <= text.size() && current) {
        const std::size_t slash = std::min(text.find(u'/', begin), text.size());
        if (slash > begin) {
            DomComposite* composite = current->asComposite();
            current = composite ? step(*composite, String(text.substr(begin, slash - begin))) : nullptr;
        }
        begin = slash + 1;
    }
    return current ? current->asElement() : nullptr;
}

}  // namespace

DomElement* DomComposite::findElement(const String& path) {
    return walkPath(this, path, [](DomComposite& node, const String& name) { return node.findChildElement(name); });
}

DomElement* DomComposite::findOrCreateElement(const String& path) {
    return walkPath(this, path, [](DomComposite& node, const String& name) {
        DomElement* found = node.findChildElement(name);
        return found ? found : node.appendElement(name);
    });
}

void DomComposite::removeChild(DomNode* node) {
    const auto found =
        std::find_if(children_.begin(), children_.end(), [node](const auto& child) { return child.get() == node; });
    if (found != children_.end()) {
        children_.erase(found);
    }
}

void DomComposite::swapChildren(DomComposite& a, DomComposite& b) {
    a.children_.swap(b.children_);
    for (auto& child : a.children_) {
        child->parent_ = &a;
    }
    for (auto& child : b.children_) {
        child->parent_ = &b;
    }
}

DomNode* DomRoot::clone() const {
    auto* root = new DomRoot;
    cloneChildrenInto(*root);
    return root;
}

DomNode* DomElement::clone() const {
    auto* element = new DomElement(name_);
    element->attributes_ = attributes_;
    cloneChildrenInto(*element);
    return element;
}

const String& DomElement::attribute(const String& name, bool* found) const {
    const auto match =
        std::find_if(attributes_.begin(), attributes_.end(), [&name](const Attribute& a) { return a.first == name; });
    if (found) {
        *found = match != attributes_.end();
    }
    return match != attributes_.end() ? match->second : emptyString();
}

void DomElement::setAttribute(const String& name, const String& value) {
    const auto match =
        std::find_if(attributes_.begin(), attributes_.end(), [&name](const Attribute& a) { return a.first == name; });
    if (match != attributes_.end()) {
        match->second = value;
    } else {
        attributes_.emplace_back(name, value);
    }
}

void DomElement::writeTo(Archive& archive) const {
    ArchiveXmlScope scope(archive, name_);
    writeContent(archive);
}

void DomElement::writeContent(Archive& archive) const {
    for (const Attribute& attribute : attributes_) {
        archive.enterAttribute(attribute.first);
        archive.writeString(attribute.second);
        archive.leaveAttribute();
    }
    DomComposite::writeContent(archive);
}

DomNode* DomText::clone() const {
    auto* text = new DomText(text_);
    text->raw_ = raw_;
    text->keepSpaces_ = keepSpaces_;
    return text;
}

void DomText::writeTo(Archive& archive) const {
    archive.writeString(text_);
}

void DomComment::writeTo(Archive& archive) const {
    archive.writeComment(text_);
}

void DomCDATA::writeTo(Archive& archive) const {
    archive.beginCData();
    archive.writeString(text_);
    archive.endCData();
}

DomXmlException::DomXmlException(std::int32_t line, std::int32_t column)
    : Exception(tr("Parse failed at line: %1, column: %2").arg(line).arg(column)), line_(line), column_(column) {}

Dom::Dom() {
    clear();
}

void Dom::clear() {
    document_.clear();
    document_.appendChild(new DomRoot);
}

DomRoot* Dom::contentRoot() const {
    return static_cast<DomRoot*>(document_.firstChild());
}

DomParseResult Dom::parse(const String& text) {
    DomXmlFormat format;
    return format.parse(text, *this);
}

DomParseResult Dom::loadFile(const String& path) {
    std::ifstream stream(std::filesystem::path(toUtf8(path)), std::ios::binary);
    if (!stream.is_open()) {
        throw Exception(tr("Could not open file for reading: %0").arg(path));
    }
    return XmlTextReader::read(stream, *this);
}

void Dom::saveFile(const String& path) const {
    AtomicFileWriter file(path);
    if (!file.isOpen()) {
        throw Exception(tr("Could not open file for writing: %0").arg(path));
    }
    DomXmlFormat format;
    format.writeDocument(*this, file.stream());
    file.commit();
}

void Dom::writeTo(Archive& archive) const {
    contentRoot()->writeTo(archive);
}

void Dom::nodeToString(const DomNode& node, String& out) {
    DomXmlFormat format;
    format.writeNodeToString(node, out);
}

void Dom::childrenToString(const DomNode& node, std::u16string& out) {
    DomXmlFormat format;
    String text;
    format.writeChildren(node, text);
    out = text.str();
}

}  // namespace vorn
