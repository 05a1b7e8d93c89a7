#include "vorn/xml/vorn_archivexml.h"

#include <cerrno>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_winapiexception.h"
#include "vorn/xml/vorn_domxmlformat.h"

namespace vorn {

namespace {

ArchiveXmlState freshState() {
    ArchiveXmlState state;
    state.doc = new Dom();
    state.cursor.reset(state.doc->documentNode());
    return state;
}

DomXmlFormat formatOf(const ArchiveXmlState& state, bool withLayout) {
    DomXmlFormat format;
    format.writeDeclaration = state.declaration;
    if (withLayout) {
        format.prettyPrint = state.prettyPrint;
        format.indentStep = state.indentStep;
        format.indentWithTabs = state.indentWithTabs;
    }
    return format;
}

// The text of a node as the archive reads it; false when there is none.
bool nodeValue(const DomNode* node, String& out) {
    if (!node) {
        return false;
    }
    if (const DomText* text = node->asText()) {
        out = text->text();
        return true;
    }
    if (const DomCDATA* section = node->asCDATA()) {
        out = section->text();
        // Sections that follow directly continue the text.
        const DomComposite* parent = node->parent();
        if (parent) {
            auto it = parent->children().begin();
            while (it->get() != node) {
                ++it;
            }
            for (++it; it != parent->children().end() && (*it)->asCDATA(); ++it) {
                out += (*it)->asCDATA()->text();
            }
        }
        return true;
    }
    if (const DomElement* element = node->asElement()) {
        const DomNode* first = element->firstChild();
        if (first && (first->asText() || first->asCDATA())) {
            return nodeValue(first, out);
        }
        out.clear();
        return true;
    }
    out.clear();
    return true;
}

}  // namespace

template <class Base>
void ArchiveXmlBase<Base>::readString(String& text) {
    if (xml_.attributeEntered) {
        DomNode* node = xml_.cursor.currentNode();
        text = node ? node->attribute(xml_.attributeName) : String();
        return;
    }
    if (xml_.skipDepth != 0) {
        return;
    }
    nodeValue(xml_.cursor.currentNode(), text);
}

template <class Base>
void ArchiveXmlBase<Base>::writeString(const String& text) {
    if (xml_.attributeEntered) {
        DomNode* node = xml_.cursor.currentNode();
        if (DomElement* element = node ? node->asElement() : nullptr) {
            element->setAttribute(xml_.attributeName, text);
        }
        return;
    }
    if (xml_.cdata) {
        xml_.cursor.appendChild(new DomCDATA(text));
    } else {
        auto* node = new DomText(text);
        node->setKeepSpaces(this->documentFlag());
        xml_.cursor.appendChild(node);
    }
    xml_.cursor.ascend();
}

template <class Base>
void ArchiveXmlBase<Base>::writeComment(const String& text) {
    xml_.cursor.appendChild(new DomComment(text));
    xml_.cursor.ascend();
}

template <class Base>
bool ArchiveXmlBase<Base>::enterElement(const String& name) {
    if (!this->isLoading()) {
        if (xml_.attributeEntered) {
            throw ArchiveException(tr("Attribute '%1' may not have children").arg(xml_.attributeName));
        }
        xml_.cursor.appendChild(new DomElement(name));
        return true;
    }
    if (xml_.skipDepth != 0) {
        ++xml_.skipDepth;
        return false;
    }
    if (!xml_.cursor.openChild(name)) {
        // Missing: stay where we were and count the nesting.
        xml_.cursor.ascend();
        xml_.skipDepth = 1;
        return false;
    }
    return true;
}

template <class Base>
void ArchiveXmlBase<Base>::leaveElement() {
    if (xml_.skipDepth != 0) {
        --xml_.skipDepth;
    } else {
        xml_.cursor.ascend();
    }
}

template <class Base>
bool ArchiveXmlBase<Base>::hasAttribute(const String& name) {
    if (!this->isLoading()) {
        return true;
    }
    return xml_.skipDepth == 0 && xml_.cursor.currentHasAttribute(name);
}

template <class Base>
bool ArchiveXmlBase<Base>::hasElement(const String& name) {
    if (!this->isLoading()) {
        return true;
    }
    return xml_.skipDepth == 0 && xml_.cursor.currentHasChild(name);
}

template <class Base>
bool ArchiveXmlBase<Base>::beginCData() {
    if (!this->isLoading() && xml_.cdata) {
        throw ArchiveException(tr("CDATA sections may not be nested."));
    }
    xml_.cdata = true;
    return true;
}

template <class Base>
bool ArchiveXmlBase<Base>::enterAttribute(const String& name) {
    xml_.attributeName = name;
    if (!this->isLoading()) {
        xml_.attributeEntered = true;
        return true;
    }
    xml_.attributeEntered = xml_.skipDepth == 0 && xml_.cursor.currentHasAttribute(name);
    return xml_.attributeEntered;
}

template <class Base>
bool ArchiveXmlBase<Base>::enterFirstChild() {
    if (xml_.skipDepth != 0) {
        ++xml_.skipDepth;
        return false;
    }
    if (!xml_.cursor.openFirstChildElement()) {
        xml_.cursor.ascend();
        xml_.skipDepth = 1;
        return false;
    }
    return true;
}

template <class Base>
bool ArchiveXmlBase<Base>::nextSibling() {
    return xml_.skipDepth == 0 && xml_.cursor.nextSiblingElement();
}

template <class Base>
String ArchiveXmlBase<Base>::elementName() const {
    const DomNode* node = currentNode();
    const DomElement* element = node ? node->asElement() : nullptr;
    return element ? element->name() : String();
}

void ArchiveXml::toString(String& out, bool withLayout) const {
    DomXmlFormat format = formatOf(xml_, withLayout);
    format.writeDocumentToString(*xml_.doc, out);
}

template class ArchiveXmlBase<Archive>;
template class ArchiveXmlBase<ArchiveMemento>;

ArchiveXml::ArchiveXml(std::uint32_t flags) : ArchiveXmlBase(freshState(), flags | FlagText, 0) {}

ArchiveXml::ArchiveXml(std::istream* input, std::uint32_t flags)
    : ArchiveXmlBase(freshState(), input, flags | FlagText) {
    load(*input);
}

ArchiveXml::ArchiveXml(std::ostream* output, std::uint32_t flags)
    : ArchiveXmlBase(freshState(), output, flags | FlagText) {
    setCodePage(65001);
    pendingSave_ = true;
}

ArchiveXml::ArchiveXml(const String& path, std::uint32_t flags) : ArchiveXmlBase(freshState(), flags | FlagText, 0) {
    setFileName(path);
    setOwnsStream(true);
    const std::string file = toUtf8(path);
    if ((flags & FlagWriteFile) != 0) {
        const auto openFailed = [&path](std::int32_t code) {
            return ArchiveInvalidFileException(
                tr("Failed to open \"%1\" for writing. Win32 last error: %2").arg(path).arg(code));
        };
        try {
            // Held open while the archive lives: a lock, and a test that the
            // destination can be written.
            destinationLock_.open(path, FileHandle::Read | FileHandle::Write | FileHandle::Share);
        } catch (const WinApiException& error) {
            throw openFailed(error.code());
        }
        outputFile_ = std::make_unique<AtomicFileWriter>(path);
        if (!outputFile_->isOpen()) {
            throw openFailed(outputFile_->errorCode());
        }
        setCodePage(65001);
        pendingSave_ = true;
    }
    if ((flags & FlagLoading) != 0) {
        inputFile_ = std::make_unique<std::ifstream>(std::filesystem::path(file), std::ios::binary);
        if (!inputFile_->is_open()) {
            throw ArchiveInvalidFileException(tr("Failed to open \"%1\" for reading").arg(path));
        }
        setStreams(inputFile_.get(), nullptr);
        load(*inputFile_);
    }
}

ArchiveXml::~ArchiveXml() {
    if (!pendingSave_) {
        return;
    }
    try {
        save();
    } catch (const std::exception&) {
        if (!fileName().isEmpty()) {
            warning(tr("Failed to write to \"%0\")").arg(fileName()));
        }
    }
}

void ArchiveXml::load(std::istream& stream) {
    try {
        int codePage = readByteOrderMark(stream);
        if (codePage == 28591) {
            codePage = 65001;
        }
        setCodePage(codePage);
        XmlTextReader::read(stream, *xml_.doc, codePage);
        resetCursor();
    } catch (const DomXmlException& error) {
        throw ArchiveCorruptedException(tr("Corrupted XML Archive:\n\n\"%0\"\n\n").arg(fileName()) + error.message());
    } catch (ArchiveException& error) {
        error.appendMessage("\n" + fileName());
        throw;
    } catch (const Exception& error) {
        throw ArchiveException(error.message() + "\n" + fileName());
    }
}

void ArchiveXml::save() {
    pendingSave_ = false;
    DomXmlFormat format = formatOf(xml_, true);
    format.codePage = codePage();
    if (outputFile_) {
        format.writeDocument(*xml_.doc, outputFile_->stream());
        outputFile_->commit();
        return;
    }
    std::ostream& stream = outputStream();
    format.writeDocument(*xml_.doc, stream);
    stream.flush();
    if (stream.fail()) {
        throw ArchiveWriteFailException();
    }
}

void ArchiveXml::fromString(const String& text) {
    DomXmlFormat format;
    const DomParseResult result = format.parse(text, *xml_.doc);
    resetCursor();
    xml_.skipDepth = 0;
    if (!result.ok) {
        throw ArchiveCorruptedException(tr("Corrupted XML Archive:\n\n\"%0\"\n\n").arg(fileName()) +
                                        DomXmlException(result.line, result.column).message());
    }
}

ArchiveMementoPtr ArchiveXml::createMemento() {
    return new ArchiveXmlMemento(*this);
}

ArchiveXmlMemento::ArchiveXmlMemento(const ArchiveXmlBase<Archive>& source)
    : ArchiveXmlBase(source.xmlState(), static_cast<const Archive&>(source)) {}

ArchiveXmlMemento::ArchiveXmlMemento(const ArchiveXmlMemento& other)
    : ArchiveXmlBase(other.xml_, static_cast<const Archive&>(other)) {}

void ArchiveXmlMemento::replay(Archive& target) {
    if (DomNode* node = currentNode()) {
        node->writeTo(target);
    }
}

ArchiveMementoPtr ArchiveXmlMemento::clone() const {
    return new ArchiveXmlMemento(*this);
}

String ArchiveXmlMemento::toString() const {
    DomXmlFormat format;
    format.prettyPrint = true;
    format.indentStep = 4;
    String out;
    format.writeDocumentToString(*xml_.doc, out);
    return out;
}

}  // namespace vorn
