#include "vorn/xml/vorn_archivexmldoc.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/crypto/vorn_base64.h"
#include "vorn/system/vorn_atomicfilewriter.h"
#include "vorn/system/vorn_winapiexception.h"
#include "vorn/xml/vorn_xmldocwriter.h"

namespace vorn {

namespace {

constexpr std::size_t writerBufferSize = 32768;
constexpr std::size_t numberTextLimit = 63;

void trimZeros(std::string& text) {
    if (text.find('.') == std::string::npos) {
        return;
    }
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
}

// Integer text by the framework's number rules ("0x1F", "$1F", "1Fh",
// "b101", decimal); read unsigned at 32 or 64 bits, so that a signed value
// keeps its bit pattern and a narrower one its low bits. An empty text is 0;
// text that is not a number throws BadStringConversion.
template <class T>
T integerFromText(const String& text) {
    if constexpr (sizeof(T) == 8) {
        return static_cast<T>(stringToUInt64(text, nullptr, -1));
    } else {
        return static_cast<T>(stringToUInt32(text, nullptr, -1));
    }
}

// A decimal number from the first 63 bytes, after blanks and a plus sign;
// what follows it is ignored. "nan" and "inf", which the writer gives for
// those values, read back.
template <class T>
T floatingFromText(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    std::string_view view(text.data(), std::min(text.size(), numberTextLimit));
    while (!view.empty() && (view.front() == ' ' || view.front() == '+')) {
        view.remove_prefix(1);
    }
    double number = 0;
    const auto result = std::from_chars(view.data(), view.data() + view.size(), number);
    if (result.ec != std::errc() || result.ptr == view.data()) {
        throw BadStringConversion::converting(String::fromUtf8(text), std::is_same_v<T, float> ? "float" : "double");
    }
    return static_cast<T>(number);
}

}  // namespace

ArchiveXmlDoc::ArchiveXmlDoc(const String& path, std::uint32_t flags)
    : ArchiveMemento(flags | FlagText | FlagTyped, 0), doc_(std::make_shared<XmlDoc>()), cursor_(doc_.get()) {
    setFileName(path);
    if (isLoading()) {
        loadFile();
    } else {
        savesFile_ = !path.isEmpty();
    }
}

ArchiveXmlDoc::ArchiveXmlDoc(std::uint32_t flags)
    : ArchiveMemento(flags | FlagText | FlagTyped, 0), doc_(std::make_shared<XmlDoc>()), cursor_(doc_.get()) {}

ArchiveXmlDoc::ArchiveXmlDoc(const ArchiveXmlDoc& other)
    : ArchiveMemento(other), doc_(other.doc_), cursor_(other.cursor_), attribute_(other.attribute_),
      cdata_(other.cdata_), cdataEntered_(other.cdataEntered_), skipDepth_(other.skipDepth_),
      newlines_(other.newlines_), indentCharacter_(other.indentCharacter_), indentCount_(other.indentCount_) {}

ArchiveXmlDoc::~ArchiveXmlDoc() {
    if (!savesFile_) {
        return;
    }
    try {
        save();
    } catch (const Exception& error) {
        warning(error.message());
    } catch (const std::exception& error) {
        warning(String::fromUtf8(error.what()));
    }
}

void ArchiveXmlDoc::loadFile() {
    try {
        FileHandle(fileName(), FileHandle::Read | FileHandle::Share | FileHandle::ReadExisting);
    } catch (const WinApiException&) {
        throw ArchiveInvalidFileException(tr("Failed to open \"%1\" for reading").arg(fileName()));
    }
    const XmlDocResult result = doc_->loadFile(fileName());
    if (!result.ok) {
        throwCorrupted(result);
    }
}

void ArchiveXmlDoc::throwCorrupted(const XmlDocResult& result) const {
    String message = tr("Corrupted XML Archive:\n\n\"%0\"\n\n").arg(fileName());
    message += result.message;
    message += tr("\n\nline: %0, col: %1").arg(result.line).arg(result.column);
    throw ArchiveCorruptedException(message);
}

void ArchiveXmlDoc::setLayout(bool newlines, char indentCharacter, std::uint32_t indentCount) {
    newlines_ = newlines;
    indentCharacter_ = indentCharacter;
    indentCount_ = indentCount;
}

void ArchiveXmlDoc::writeTo(TStream& stream) const {
    XmlDocWriter writer(*doc_, stream, true, newlines_, indentCharacter_, newlines_ ? indentCount_ : 0,
                        writerBufferSize);
    writer.writeDocument();
}

void ArchiveXmlDoc::save() {
    savesFile_ = false;
    AtomicFileWriter file(fileName());
    if (!file.isOpen()) {
        throw ArchiveInvalidFileException(
            tr("Failed to open \"%1\" for writing. Win32 last error: %2").arg(fileName()).arg(file.errorCode()));
    }
    writeTo(file.stream());
    file.commit();
}

String ArchiveXmlDoc::toString() const {
    TStdStringStream stream;
    writeTo(stream);
    return String::fromUtf8(stream.string());
}

void ArchiveXmlDoc::fromString(const String& text) {
    const XmlDocResult result = doc_->parse(toUtf8(text));
    cursor_ = XmlDocumentCursor(doc_.get());
    attribute_ = cdata_ = skipDepth_ = 0;
    cdataEntered_ = false;
    if (!result.ok) {
        throwCorrupted(result);
    }
}

void ArchiveXmlDoc::appendNodeValue(std::uint32_t node, std::string& out) const {
    const XmlDoc& doc = *doc_;
    switch (doc.kind(node)) {
        case XmlDoc::KindText:
            doc.appendText(node, doc.nameRef(node), out);
            return;
        case XmlDoc::KindCData:
            // A section split around "]]>" comes back as the sections that follow.
            for (std::uint32_t n = node; n != 0 && doc.kind(n) == XmlDoc::KindCData; n = doc.nextSibling(n)) {
                doc.appendText(n, doc.nameRef(n), out);
            }
            return;
        case XmlDoc::KindElement: {
            const std::uint32_t first = doc.firstChild(node);
            if (first == 0) {
                return;
            }
            if (doc.kind(first) == XmlDoc::KindElement) {
                doc.appendRawText(doc.nameRef(first), out);
            } else {
                appendNodeValue(first, out);
            }
            return;
        }
        default:
            return;
    }
}

void ArchiveXmlDoc::readValue(std::string& out) {
    out.clear();
    if (attribute_ != 0) {
        doc_->appendText(attribute_, doc_->attributeValueRef(attribute_), out);
    } else if (skipDepth_ == 0) {
        appendNodeValue(cursor_.current(), out);
    }
}

void ArchiveXmlDoc::writeValue(std::string_view utf8) {
    XmlDoc& doc = *doc_;
    if (attribute_ != 0) {
        doc.setTextEscaped(attribute_, utf8);
        return;
    }
    if (cdata_ != 0) {
        std::string text;
        doc.appendText(cdata_, doc.nameRef(cdata_), text);
        text += utf8;
        doc.setTextEscaped(cdata_, text);
        return;
    }
    const std::uint32_t node = cursor_.appendChild(doc, XmlDoc::KindText);
    cursor_.leave();
    doc.setTextEscaped(node, utf8);
}

void ArchiveXmlDoc::readBinary(TStream& out) {
    std::string_view text;
    std::uint32_t node = attribute_ == 0 && skipDepth_ == 0 ? cursor_.current() : 0;
    if (node != 0 && doc_->kind(node) == XmlDoc::KindElement) {
        node = doc_->firstChild(node);
    }
    if (node != 0 && doc_->kind(node) == XmlDoc::KindText) {
        // Stored text that needs no unescaping is decoded where it lies.
        text = doc_->textView(node, doc_->nameRef(node));
    }
    if (text.empty()) {
        readValue(utf8_);
        text = utf8_;
    }
    std::vector<std::uint8_t> bytes;
    base64Decode(text.data(), text.size(), bytes);
    if (!bytes.empty()) {
        out.write(bytes.data(), bytes.size());
    }
}

void ArchiveXmlDoc::readString(String& text) {
    readValue(utf8_);
    text = String::fromUtf8(utf8_);
}

void ArchiveXmlDoc::writeString(const String& text) {
    writeValue(toUtf8(text));
}

void ArchiveXmlDoc::readUtf8String(std::string& text) {
    readValue(text);
}

void ArchiveXmlDoc::writeUtf8String(const std::string& text) {
    writeValue(text);
}

void ArchiveXmlDoc::readWideString(std::u16string& text) {
    String value;
    readString(value);
    text = value.str();
}

void ArchiveXmlDoc::writeWideString(const std::u16string& text) {
    writeString(String(text));
}

void ArchiveXmlDoc::writeComment(const String& text) {
    const std::u16string& t = text.str();
    if (t.find(u"--") != std::u16string::npos || (!t.empty() && (t.front() == u'-' || t.back() == u'-'))) {
        throw ArchiveException(tr("Invalid comment: \"%0\"").arg(text));
    }
    XmlDoc& doc = *doc_;
    const std::uint32_t node = cursor_.appendChild(doc, XmlDoc::KindComment);
    cursor_.leave();
    const std::string utf8 = toUtf8(text);
    doc.setNodeText(node, doc.storeRawText(utf8.data(), utf8.data() + utf8.size()));
}

void ArchiveXmlDoc::writeNumber(const char* format, ...) {
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    writeValue(buffer);
}

void ArchiveXmlDoc::writeFloating(double value, int decimals) {
    std::string text(512, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    trimZeros(text);
    writeValue(text);
}

void ArchiveXmlDoc::write(bool value) {
    writeValue(value ? "1" : "0");
}
void ArchiveXmlDoc::write(char value) {
    writeValue(std::string_view(&value, 1));
}
void ArchiveXmlDoc::write(signed char value) {
    writeNumber("%d", static_cast<int>(value));
}
void ArchiveXmlDoc::write(unsigned char value) {
    writeNumber("%u", static_cast<unsigned>(value));
}
void ArchiveXmlDoc::write(short value) {
    writeNumber("%d", static_cast<int>(value));
}
void ArchiveXmlDoc::write(unsigned short value) {
    writeNumber("%u", static_cast<unsigned>(value));
}
void ArchiveXmlDoc::write(int value) {
    writeNumber("%d", value);
}
void ArchiveXmlDoc::write(unsigned int value) {
    writeNumber("%u", value);
}
void ArchiveXmlDoc::write(long long value) {
    writeNumber("%lld", value);
}
void ArchiveXmlDoc::write(unsigned long long value) {
    writeNumber("%llu", value);
}
void ArchiveXmlDoc::write(long value) {
    writeNumber("%ld", value);
}
void ArchiveXmlDoc::write(unsigned long value) {
    writeNumber("%lu", value);
}
void ArchiveXmlDoc::write(float value) {
    writeFloating(static_cast<double>(value), 9);
}
void ArchiveXmlDoc::write(double value) {
    writeFloating(value, 16);
}
void ArchiveXmlDoc::write(long double value) {
    writeFloating(static_cast<double>(value), 16);
}

bool ArchiveXmlDoc::insideMissingElement() const {
    return attribute_ == 0 && skipDepth_ != 0;
}

void ArchiveXmlDoc::read(bool& value) {
    if (!insideMissingElement()) {
        readIntegerText(value);
    }
}

void ArchiveXmlDoc::read(char& value) {
    readValue(utf8_);
    if (utf8_.empty()) {
        throw ArchiveException(tr("Invalid char value"));
    }
    value = utf8_[0];
}

template <class T>
void ArchiveXmlDoc::readInteger(T& value) {
    if (!insideMissingElement()) {
        readValue(utf8_);
        value = integerFromText<T>(String::fromUtf8(utf8_));
    }
}

template <class T>
void ArchiveXmlDoc::readFloating(T& value) {
    if (!insideMissingElement()) {
        readValue(utf8_);
        value = floatingFromText<T>(utf8_);
    }
}

void ArchiveXmlDoc::read(signed char& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(unsigned char& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(short& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(unsigned short& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(int& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(unsigned int& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(long long& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(unsigned long long& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(long& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(unsigned long& value) {
    readInteger(value);
}
void ArchiveXmlDoc::read(float& value) {
    readFloating(value);
}
void ArchiveXmlDoc::read(double& value) {
    readFloating(value);
}
void ArchiveXmlDoc::read(long double& value) {
    readFloating(value);
}

bool ArchiveXmlDoc::enterElement(const String& name) {
    const std::string utf8 = toUtf8(name);
    if (!isLoading()) {
        XmlDoc& doc = *doc_;
        const std::uint32_t node = cursor_.appendChild(doc, XmlDoc::KindElement);
        doc.setNodeText(node, doc.storeRawText(utf8.data(), utf8.data() + utf8.size()));
        return true;
    }
    if (skipDepth_ != 0 || !cursor_.findChild(utf8)) {
        ++skipDepth_;
        return false;
    }
    return true;
}

void ArchiveXmlDoc::leaveElement() {
    if (skipDepth_ != 0) {
        --skipDepth_;
    } else {
        cursor_.leave();
    }
}

bool ArchiveXmlDoc::hasAttribute(const String& name) {
    return skipDepth_ == 0 && cursor_.hasAttribute(toUtf8(name));
}

bool ArchiveXmlDoc::hasElement(const String& name) {
    if (skipDepth_ != 0) {
        return false;
    }
    const std::string utf8 = toUtf8(name);
    const XmlDoc& doc = *doc_;
    for (std::uint32_t child = doc.firstChild(cursor_.current()); child != 0; child = doc.nextSibling(child)) {
        if (doc.kind(child) == XmlDoc::KindElement && doc.nameEquals(child, utf8)) {
            return true;
        }
    }
    return false;
}

bool ArchiveXmlDoc::beginCData() {
    if (skipDepth_ != 0) {
        return false;
    }
    if (!isLoading()) {
        cdata_ = cursor_.appendChild(*doc_, XmlDoc::KindCData);
        cursor_.leave();
        return true;
    }
    cdataEntered_ = cursor_.enterCData();
    return cdataEntered_;
}

void ArchiveXmlDoc::endCData() {
    cdata_ = 0;
    if (cdataEntered_) {
        cursor_.leave();
        cdataEntered_ = false;
    }
}

bool ArchiveXmlDoc::enterAttribute(const String& name) {
    attribute_ = 0;
    if (skipDepth_ != 0) {
        return false;
    }
    if (!isLoading()) {
        attribute_ = doc_->addAttribute(cursor_.current(), toUtf8(name));
        return true;
    }
    attribute_ = cursor_.findAttribute(toUtf8(name));
    return attribute_ != 0;
}

ArchiveMementoPtr ArchiveXmlDoc::createMemento() {
    return new ArchiveXmlDoc(*this);
}

ArchiveMementoPtr ArchiveXmlDoc::clone() const {
    return new ArchiveXmlDoc(*this);
}

bool ArchiveXmlDoc::enterFirstChild() {
    if (skipDepth_ != 0 || !cursor_.enterFirstChildElement()) {
        ++skipDepth_;
        return false;
    }
    return true;
}

bool ArchiveXmlDoc::nextSibling() {
    return skipDepth_ == 0 && cursor_.nextSiblingElement();
}

String ArchiveXmlDoc::elementName() const {
    const std::uint32_t node = cursor_.current();
    if (skipDepth_ != 0 || doc_->kind(node) != XmlDoc::KindElement) {
        return {};
    }
    std::string name;
    doc_->appendRawText(doc_->nameRef(node), name);
    return String::fromUtf8(name);
}

void ArchiveXmlDoc::setDocumentFlag(bool flag) {
    ArchiveMemento::setDocumentFlag(flag);
    doc_->setPreserveWhitespace(!flag);
}

void ArchiveXmlDoc::replay(Archive& target) {
    if (skipDepth_ != 0) {
        return;
    }
    if (auto* other = dynamic_cast<ArchiveXmlDoc*>(&target); other && !other->isLoading() && other->skipDepth_ == 0) {
        other->doc_->copyChildren(other->cursor_.current(), cursor_.current(), *doc_);
        return;
    }
    replayGeneric(cursor_.current(), target);
}

void ArchiveXmlDoc::replayGeneric(std::uint32_t node, Archive& target) const {
    const XmlDoc& doc = *doc_;
    std::vector<std::uint32_t> attributes;
    for (std::uint32_t a = doc.firstAttribute(node); a != 0; a = doc.nextSibling(a)) {
        attributes.push_back(a);
    }
    String text;
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        std::string name;
        doc.appendRawText(doc.nameRef(*it), name);
        target.enterAttribute(String::fromUtf8(name));
        doc.text(*it, doc.attributeValueRef(*it), text);
        target.writeString(text);
        target.leaveAttribute();
    }
    for (std::uint32_t child = doc.firstChild(node); child != 0; child = doc.nextSibling(child)) {
        switch (doc.kind(child)) {
            case XmlDoc::KindElement: {
                std::string name;
                doc.appendRawText(doc.nameRef(child), name);
                target.enterElement(String::fromUtf8(name));
                replayGeneric(child, target);
                target.leaveElement();
                break;
            }
            case XmlDoc::KindText:
                doc.text(child, doc.nameRef(child), text);
                target.writeString(text);
                break;
            case XmlDoc::KindCData:
                doc.text(child, doc.nameRef(child), text);
                target.beginCData();
                target.writeString(text);
                target.endCData();
                break;
            case XmlDoc::KindComment:
                doc.text(child, doc.nameRef(child), text);
                target.writeComment(text);
                break;
            default:
                break;
        }
    }
}

Archive& ArchiveXmlDoc::transferStringListFlat(Archive& archive, std::vector<String>& list) {
    std::uint32_t count = static_cast<std::uint32_t>(list.size());
    archive.transfer(count);
    if (archive.isLoading()) {
        list.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            archive.transfer(list.emplace_back());
        }
    } else {
        for (String& item : list) {
            archive.transfer(item);
        }
    }
    return archive;
}

}  // namespace vorn
