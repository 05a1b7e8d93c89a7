#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_rcobject.h"
#include "vorn/signal/vorn_rcptr.h"
#include "vorn/xml/vorn_domallocator.h"

namespace vorn {

class Archive;
class DomComposite;
class DomElement;
class DomText;
class DomCDATA;
class DomComment;

namespace detail {
class DomTreeBuilder;
}

// A node of the XML object model. Composites own their children. Nodes made
// with new come from the object model's allocator.
class DomNode {
public:
    static void* operator new(std::size_t size) { return detail::domAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::domDeallocate(block, size); }

    DomNode() = default;
    DomNode(const DomNode&) = delete;
    DomNode& operator=(const DomNode&) = delete;
    virtual ~DomNode() = default;

    // A deep copy the caller owns.
    virtual DomNode* clone() const = 0;
    virtual void clear() {}
    virtual DomComposite* asComposite() { return nullptr; }
    virtual DomElement* asElement() { return nullptr; }
    virtual DomText* asText() { return nullptr; }
    virtual DomCDATA* asCDATA() { return nullptr; }
    virtual DomComment* asComment() { return nullptr; }
    // The value of the attribute of that exact name, else a shared empty text.
    virtual const String& attribute(const String& name, bool* found = nullptr) const;
    virtual bool hasChildren() const { return false; }
    virtual void writeTo(Archive& archive) const { writeContent(archive); }
    virtual void writeContent(Archive& archive) const;

    const DomComposite* asComposite() const { return const_cast<DomNode*>(this)->asComposite(); }
    const DomElement* asElement() const { return const_cast<DomNode*>(this)->asElement(); }
    const DomText* asText() const { return const_cast<DomNode*>(this)->asText(); }
    const DomCDATA* asCDATA() const { return const_cast<DomNode*>(this)->asCDATA(); }
    const DomComment* asComment() const { return const_cast<DomNode*>(this)->asComment(); }

    DomComposite* parent() const { return parent_; }
    // Deletes the node through its parent; the node must not be used afterwards.
    void remove();

protected:
    static const String& emptyString();

private:
    friend class DomComposite;
    DomComposite* parent_ = nullptr;
};

using DomChildList = std::list<std::unique_ptr<DomNode>, DomAllocator<std::unique_ptr<DomNode>>>;
using DomChildPosition = DomChildList::iterator;

class DomComposite : public DomNode {
public:
    DomComposite() = default;
    DomComposite(const DomComposite& other);

    void clear() override { children_.clear(); }
    DomComposite* asComposite() override { return this; }
    bool hasChildren() const override { return !children_.empty(); }
    void writeContent(Archive& archive) const override;

    DomNode* appendChild(DomNode* node);
    DomChildPosition appendChildAt(DomNode* node);
    DomElement* appendElement(const String& name);
    DomElement* findChildElement(const String& name) const;
    // A path of names separated by "/"; empty parts are dropped.
    DomElement* findElement(const String& path);
    DomElement* findOrCreateElement(const String& path);
    DomNode* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    void removeChild(DomNode* node);
    static void swapChildren(DomComposite& a, DomComposite& b);

    DomChildList& children() { return children_; }
    const DomChildList& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }

protected:
    void cloneChildrenInto(DomComposite& target) const;

private:
    DomChildList children_;
};

// A nameless container: the document node and the content root.
class DomRoot : public DomComposite {
public:
    DomRoot() = default;
    DomNode* clone() const override;
};

class DomElement : public DomComposite {
public:
    using Attribute = std::pair<String, String>;
    using AttributeList = std::vector<Attribute, DomAllocator<Attribute>>;

    explicit DomElement(String name) : name_(std::move(name)) {}

    DomNode* clone() const override;
    DomElement* asElement() override { return this; }
    const String& attribute(const String& name, bool* found = nullptr) const override;
    void writeTo(Archive& archive) const override;
    void writeContent(Archive& archive) const override;

    const String& name() const { return name_; }
    void setName(const String& name) { name_ = name; }
    const AttributeList& attributes() const { return attributes_; }
    void setAttribute(const String& name, const String& value);

private:
    // The text reader fills the list directly.
    friend class detail::DomTreeBuilder;

    String name_;
    AttributeList attributes_;
};

class DomText : public DomNode {
public:
    explicit DomText(String text) : text_(std::move(text)) {}

    DomNode* clone() const override;
    void clear() override { text_.clear(); }
    DomText* asText() override { return this; }
    void writeTo(Archive& archive) const override;

    const String& text() const { return text_; }
    void setText(const String& text) { text_ = text; }
    // Raw text is written without escaping.
    bool raw() const { return raw_; }
    void setRaw(bool raw) { raw_ = raw; }
    // Spaces runs, leading and trailing spaces are protected when written.
    bool keepSpaces() const { return keepSpaces_; }
    void setKeepSpaces(bool keep) { keepSpaces_ = keep; }

private:
    String text_;
    bool raw_ = false;
    bool keepSpaces_ = true;
};

class DomComment : public DomNode {
public:
    explicit DomComment(String text) : text_(std::move(text)) {}
    DomNode* clone() const override { return new DomComment(text_); }
    void clear() override { text_.clear(); }
    DomComment* asComment() override { return this; }
    void writeTo(Archive& archive) const override;
    const String& text() const { return text_; }
    void setText(const String& text) { text_ = text; }

private:
    String text_;
};

class DomCDATA : public DomNode {
public:
    explicit DomCDATA(String text) : text_(std::move(text)) {}
    DomNode* clone() const override { return new DomCDATA(text_); }
    void clear() override { text_.clear(); }
    DomCDATA* asCDATA() override { return this; }
    void writeTo(Archive& archive) const override;
    const String& text() const { return text_; }
    void setText(const String& text) { text_ = text; }

private:
    String text_;
};

// The parse error of the object model's text reader.
class DomXmlException : public Exception {
public:
    DomXmlException(std::int32_t line, std::int32_t column);
    std::int32_t line() const { return line_; }
    std::int32_t column() const { return column_; }

private:
    std::int32_t line_;
    std::int32_t column_;
};

struct DomParseResult {
    bool ok = true;
    std::int32_t line = 0;
    std::int32_t column = 0;
};

// An XML document: a document node whose one child, the content root, holds
// the parsed or built content. It lives as a local or member object, or on
// the heap held by DomPtr.
class Dom : public RCObject {
public:
    Dom();
    Dom(const Dom&) = delete;
    Dom& operator=(const Dom&) = delete;

    void clear();
    DomRoot* contentRoot() const;
    DomRoot& documentNode() { return document_; }

    // Syntax errors come back in the result.
    DomParseResult parse(const String& text);
    // Throws Exception when the file cannot be opened, DomXmlException on bad XML.
    DomParseResult loadFile(const String& path);
    // Replaces the file atomically.
    void saveFile(const String& path) const;

    void writeTo(Archive& archive) const;
    static void nodeToString(const DomNode& node, String& out);
    static void childrenToString(const DomNode& node, std::u16string& out);

private:
    DomRoot document_;
};

using DomPtr = RCPtr<Dom>;

}  // namespace vorn
