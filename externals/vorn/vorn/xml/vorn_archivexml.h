#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>

#include "vorn/system/vorn_atomicfilewriter.h"
#include "vorn/xml/vorn_archivememento.h"
#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_xmlcursor.h"

namespace vorn {

// Where an XML archive over a Dom stands, shared in kind by the archive and
// its mementos (the document itself is shared by reference).
struct ArchiveXmlState {
    DomPtr doc;
    XmlCursor cursor;
    String attributeName;
    bool attributeEntered = false;
    bool cdata = false;
    std::uint32_t skipDepth = 0;
    int indentStep = 4;
    bool prettyPrint = true;
    bool indentWithTabs = false;
    bool declaration = true;
};

// The element, attribute and string operations over a Dom, for the archive
// and its memento alike.
template <class Base>
class ArchiveXmlBase : public Base {
public:
    void readString(String& text) override;
    void writeString(const String& text) override;
    void writeComment(const String& text) override;
    bool isStructured() const override { return true; }
    bool enterElement(const String& name) override;
    void leaveElement() override;
    bool hasAttribute(const String& name) override;
    bool beginCData() override;
    void endCData() override { xml_.cdata = false; }
    bool enterAttribute(const String& name) override;
    bool inAttribute() const override { return xml_.attributeEntered; }
    void leaveAttribute() override {
        xml_.attributeEntered = false;
        xml_.attributeName.clear();
    }
    bool hasElement(const String& name) override;
    bool enterFirstChild() override;
    bool nextSibling() override;
    String elementName() const override;

    // The node the reader stands on; null inside a missing element.
    DomNode* currentNode() const { return xml_.skipDepth == 0 ? xml_.cursor.currentNode() : nullptr; }
    const ArchiveXmlState& xmlState() const { return xml_; }
    const DomPtr& document() const { return xml_.doc; }

protected:
    template <class... Args>
    explicit ArchiveXmlBase(ArchiveXmlState state, Args&&... args)
        : Base(std::forward<Args>(args)...), xml_(std::move(state)) {}

    ArchiveXmlState xml_;
};

// The XML archive over the object model: reads and writes files, streams
// and strings. A saving archive writes when destroyed (or on save).
class ArchiveXml : public ArchiveXmlBase<Archive> {
public:
    explicit ArchiveXml(std::uint32_t flags);
    ArchiveXml(std::istream* input, std::uint32_t flags);
    ArchiveXml(std::ostream* output, std::uint32_t flags);
    ArchiveXml(const String& path, std::uint32_t flags);
    ~ArchiveXml() override;

    // Writes the document to the stream or file now; throws on failure (a
    // file then keeps its old content). The destructor saves unless this ran.
    void save();
    // Writes the document as XML text, with the archive's layout or without any.
    void toString(String& out, bool withLayout) const;
    void fromString(const String& text);
    void setDeclaration(bool write) { xml_.declaration = write; }
    void setDocumentFlag(bool flag) override { Archive::setDocumentFlag(flag); }
    ArchiveMementoPtr createMemento() override;

private:
    void load(std::istream& stream);
    void resetCursor() { xml_.cursor.reset(xml_.doc->documentNode()); }

    std::unique_ptr<std::ifstream> inputFile_;
    FileHandle destinationLock_;
    std::unique_ptr<AtomicFileWriter> outputFile_;
    bool pendingSave_ = false;
};

// A memento of an ArchiveXml: its own position over the same document.
class ArchiveXmlMemento : public ArchiveXmlBase<ArchiveMemento> {
public:
    explicit ArchiveXmlMemento(const ArchiveXmlBase<Archive>& source);
    ArchiveXmlMemento(const ArchiveXmlMemento& other);

    ArchiveMementoPtr createMemento() override { return nullptr; }
    void replay(Archive& target) override;
    ArchiveMementoPtr clone() const override;
    String toString() const override;
};

extern template class ArchiveXmlBase<Archive>;
extern template class ArchiveXmlBase<ArchiveMemento>;

}  // namespace vorn
