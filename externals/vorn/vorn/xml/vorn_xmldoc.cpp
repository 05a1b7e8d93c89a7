#include "vorn/xml/vorn_xmldoc.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "vorn/base/vorn_tr.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_xmldocreader.h"

namespace vorn {

namespace {

inline bool isXmlSpace(char32_t c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

void appendCodePoint(char32_t c, std::string& out) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(parsers::encodeUtf8(c, bytes)));
}

// Escapes one stored text of a text or attribute node, character by character.
class XmlTextEscaper {
public:
    XmlTextEscaper(bool escapeWhiteSpace, bool escapeQuotes, std::string& out)
        : escapeWhiteSpace_(escapeWhiteSpace), escapeQuotes_(escapeQuotes), out_(out) {}

    void put(char32_t c) {
        switch (c) {
            case '&':
                entity("&amp;");
                return;
            case '<':
                entity("&lt;");
                return;
            case '>':
                entity("&gt;");
                return;
            case '"':
                escapeQuotes_ ? entity("&quot;") : plain(c);
                return;
            case '\'':
                escapeQuotes_ ? entity("&apos;") : plain(c);
                return;
            case '\t':
                escapeWhiteSpace_ ? entity("&#x9;") : plain(c);
                return;
            case '\n':
                escapeWhiteSpace_ ? entity("&#xA;") : plain(c);
                return;
            case '\r':
                escapeWhiteSpace_ ? entity("&#xD;") : plain(c);
                return;
            case ' ':
                if (!escapeWhiteSpace_) {
                    plain(c);
                } else if (previousSpace_) {
                    previousSpace_ = false;
                    entity("&nbsp;");
                } else {
                    out_ += ' ';
                    previousSpace_ = true;
                }
                return;
            default:
                plain(c);
        }
    }

    // The reader takes a text that begins with white space as escaped and
    // drops white space at both ends of an escaped text, so a space standing
    // raw at either end is protected.
    void finish(std::size_t start) {
        if (!escapeWhiteSpace_ || out_.size() == start) {
            return;
        }
        if (out_[start] == ' ') {
            out_.replace(start, 1, "&nbsp;");
            escaped_ = true;
        }
        if (escaped_ && out_.back() == ' ') {
            out_.replace(out_.size() - 1, 1, "&nbsp;");
        }
    }

    bool escaped() const { return escaped_; }

private:
    void entity(const char* text) {
        out_ += text;
        escaped_ = true;
    }
    void plain(char32_t c) {
        appendCodePoint(c, out_);
        previousSpace_ = false;
    }

    bool escapeWhiteSpace_;
    bool escapeQuotes_;
    std::string& out_;
    bool previousSpace_ = false;
    bool escaped_ = false;
};

// Splits a CDATA section where its text holds "]]>".
class XmlCDataEscaper {
public:
    explicit XmlCDataEscaper(std::string& out) : out_(out) {}

    void put(char32_t c) {
        if (c == ']') {
            out_ += ']';
            brackets_ = std::min(brackets_ + 1, 2);
            return;
        }
        if (c == '>') {
            if (brackets_ == 2) {
                out_ += "]]><![CDATA[>";
                escaped_ = true;
            } else {
                out_ += '>';
            }
            brackets_ = 0;
            return;
        }
        brackets_ = 0;
        appendCodePoint(c, out_);
    }
    void finish(std::size_t) {}
    bool escaped() const { return escaped_; }

private:
    std::string& out_;
    int brackets_ = 0;
    bool escaped_ = false;
};

// Decodes the references of a stored text: numeric ones, and amp, tab, lt,
// gt, cr, lf, apos, quot and nbsp in any letter case. A reference it does not
// know stays as written.
class XmlEntityDecoder {
public:
    explicit XmlEntityDecoder(std::string& out) : out_(out) {}

    // True when the code point was taken into a reference.
    bool feed(char32_t c) {
        if (!inside_) {
            if (c != '&') {
                return false;
            }
            inside_ = true;
            name_.clear();
            return true;
        }
        if (c == ';') {
            decode();
            inside_ = false;
            return true;
        }
        if (c == '&') {
            flush();
            inside_ = true;
            return true;
        }
        appendCodePoint(c, name_);
        return true;
    }

    // Puts an unfinished reference back as it was written.
    bool flush() {
        if (!inside_) {
            return false;
        }
        out_ += '&';
        out_ += name_;
        inside_ = false;
        return true;
    }

private:
    void decode() {
        if (name_.empty()) {
            throw Exception(tr("Failed to unescape token"));
        }
        if (name_[0] == '#') {
            decodeNumber();
            return;
        }
        static constexpr struct {
            const char* name;
            char c;
        } names[] = {{"amp", '&'}, {"tab", '\t'},  {"lt", '<'},   {"gt", '>'},  {"cr", '\r'},
                     {"lf", '\n'}, {"apos", '\''}, {"quot", '"'}, {"nbsp", ' '}};
        for (const auto& entry : names) {
            if (equalsNoCase(name_, entry.name)) {
                out_ += entry.c;
                return;
            }
        }
        keepAsWritten();
    }

    void decodeNumber() {
        const bool hex = name_.size() > 1 && name_[1] == 'x';
        const std::size_t first = hex ? 2 : 1;
        std::uint64_t value = 0;
        std::size_t i = first;
        for (; i < name_.size() && i < first + 63; ++i) {
            const char d = name_[i];
            int digit = -1;
            if (d >= '0' && d <= '9') {
                digit = d - '0';
            } else if (hex && d >= 'a' && d <= 'f') {
                digit = d - 'a' + 10;
            } else if (hex && d >= 'A' && d <= 'F') {
                digit = d - 'A' + 10;
            }
            if (digit < 0) {
                break;
            }
            value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu) {
                keepAsWritten();
                return;
            }
        }
        appendCodePoint(static_cast<char32_t>(value), out_);
    }

    void keepAsWritten() {
        out_ += '&';
        out_ += name_;
        out_ += ';';
    }

    static bool equalsNoCase(const std::string& a, const char* b) {
        const std::size_t length = std::strlen(b);
        if (a.size() != length) {
            return false;
        }
        for (std::size_t i = 0; i < length; ++i) {
            const char lower = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (lower != b[i]) {
                return false;
            }
        }
        return true;
    }

    std::string& out_;
    std::string name_;
    bool inside_ = false;
};

template <class Escaper>
void escapeUtf16(const char16_t* text, std::size_t length, Escaper& escaper) {
    // Each unit on its own: a surrogate cannot be stored.
    for (std::size_t i = 0; i < length; ++i) {
        escaper.put(text[i]);
    }
}

template <class Escaper>
void escapeUtf8(std::string_view text, Escaper& escaper) {
    const char* position = text.data();
    const char* end = position + text.size();
    while (position < end) {
        char32_t c = 0;
        if (!parsers::decodeUtf8(c, position, end)) {
            throw Exception(tr("Failed to escape string"));
        }
        escaper.put(c);
    }
}

}  // namespace

XmlDoc::XmlDoc() {
    reset();
}

XmlDoc::~XmlDoc() = default;

void XmlDoc::reset() {
    textSize_ = 0;
    nodeCount_ = 0;
    newNode(KindDocument);
}

std::uint32_t XmlDoc::newNode(std::uint8_t kind) {
    if (nodeCount_ == 0xFFFFFFFFu) {
        throwNarrowCastError("unsigned int __cdecl vorn::narrow_cast<unsigned int,unsigned __int64>(unsigned __int64)");
    }
    const std::uint32_t index = nodeCount_;
    const std::size_t block = index / nodesPerBlock;
    if (block >= nodeBlocks_.size()) {
        nodeBlocks_.resize(std::max(nodeBlocks_.size() * 2, block + 1));
    }
    if (!nodeBlocks_[block]) {
        nodeBlocks_[block] = std::make_unique<Node[]>(nodesPerBlock);
    }
    Node& node = nodeBlocks_[block][index % nodesPerBlock];
    node = Node{};
    node.kind = kind;
    if (preserveWhitespace_) {
        node.flags = FlagPreserveSpace;
    }
    ++nodeCount_;
    return index;
}

char* XmlDoc::storeRoom(std::size_t& size) {
    narrow_cast<std::uint32_t>(textSize_ + size);
    const std::size_t block = static_cast<std::size_t>(textSize_ / textBlockSize);
    const std::size_t offset = static_cast<std::size_t>(textSize_ % textBlockSize);
    if (block >= textBlocks_.size()) {
        textBlocks_.resize(std::max(textBlocks_.size() * 2, block + 1));
    }
    if (!textBlocks_[block]) {
        textBlocks_[block] = std::make_unique<char[]>(textBlockSize);
    }
    size = std::min<std::size_t>(size, textBlockSize - offset);
    return textBlocks_[block].get() + offset;
}

void XmlDoc::appendBytes(const char* data, std::size_t size) {
    narrow_cast<std::uint32_t>(textSize_ + size);
    while (size != 0) {
        std::size_t chunk = size;
        char* room = storeRoom(chunk);
        std::memcpy(room, data, chunk);
        data += chunk;
        size -= chunk;
        textSize_ += chunk;
    }
}

XmlDoc::TextRef XmlDoc::appendToStore(std::string_view bytes) {
    const auto position = narrow_cast<std::uint32_t>(textSize_);
    appendBytes(bytes.data(), bytes.size());
    return makeRef(position, narrow_cast<std::uint32_t>(static_cast<std::uint64_t>(bytes.size())));
}

namespace {

XmlDocResult failedResult(const String& message) {
    XmlDocResult result;
    result.ok = false;
    result.message = message;
    return result;
}

}  // namespace

XmlDocResult XmlDoc::loadFile(const String& path) {
    try {
        TFileStream stream(path, FileHandle::Read | FileHandle::Share | FileHandle::ReadExisting);
        const int codePage = Archive::readByteOrderMark(stream);
        if (codePage != 28591 && codePage != 65001) {
            return failedResult(tr("Unsupported character encoding in file \"%0\"").arg(path));
        }
        return loadStream(stream);
    } catch (const Exception& error) {
        return failedResult(error.message());
    }
}

XmlDocResult XmlDoc::loadStream(TStream& stream) {
    reset();
    try {
        // Read straight into the store's blocks: the loaded bytes are the text.
        narrow_cast<std::uint32_t>(
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, stream.size() - stream.position())));
        for (std::int64_t left = stream.size() - stream.position(); left > 0;) {
            std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(left, textBlockSize));
            char* room = storeRoom(count);
            stream.read(room, count);
            textSize_ += count;
            left -= static_cast<std::int64_t>(count);
        }
    } catch (const Exception& error) {
        return failedResult(error.message());
    } catch (const std::runtime_error& error) {
        return failedResult(String::fromUtf8(error.what()));
    }
    return runReader();
}

XmlDocResult XmlDoc::parse(std::string_view bytes) {
    reset();
    appendBytes(bytes.data(), bytes.size());
    return runReader();
}

XmlDocResult XmlDoc::runReader() {
    XmlDocBuilder builder(*this);
    XmlDocReader reader(builder);
    const auto size = static_cast<std::uint32_t>(textSize_);
    std::uint32_t stop = size;
    try {
        // The scanner carries its state from block to block of the store.
        for (std::uint32_t start = 0; start < size && stop == size; start += textBlockSize) {
            const std::uint32_t end = std::min<std::uint32_t>(size, start + textBlockSize);
            const std::uint32_t refused = reader.run(textBlocks_[start / textBlockSize].get(), start, end);
            if (refused != end) {
                stop = refused;
            }
        }
    } catch (const XmlDocException& error) {
        XmlDocResult result = error.result();
        locate(builder.failedAt, result.line, result.column);
        return result;
    }
    if (stop == size && reader.depth() == 0 && reader.atCleanEnd()) {
        return {};
    }
    XmlDocResult result;
    result.ok = false;
    result.message = tr("Parse Failure");
    result.offset = stop;
    locate(stop, result.line, result.column);
    return result;
}

void XmlDoc::locate(std::uint32_t offset, std::uint32_t& line, std::uint32_t& column) const {
    // Lines from 1; the column counts the bytes after the last line feed,
    // carriage returns left out.
    line = 1;
    column = 0;
    forEachBlock(makeRef(0, offset), [&](std::string_view piece) {
        for (const char c : piece) {
            if (c == '\n') {
                ++line;
                column = 0;
            } else if (c != '\r') {
                ++column;
            }
        }
    });
}

std::uint32_t XmlDoc::firstChild(std::uint32_t index) const {
    const Node& node = nodeAt(index);
    return (node.kind == KindDocument || node.kind == KindElement) ? node.linkA : 0;
}

std::uint32_t XmlDoc::lastChild(std::uint32_t index) const {
    std::uint32_t child = firstChild(index);
    while (child != 0 && nodeAt(child).next != 0) {
        child = nodeAt(child).next;
    }
    return child;
}

std::uint32_t XmlDoc::firstAttribute(std::uint32_t index) const {
    if (index == 0) {
        return 0;
    }
    const Node& node = nodeAt(index);
    return (node.kind >= KindDocument && node.kind <= KindElement) ? node.linkB : 0;
}

XmlDoc::TextRef XmlDoc::attributeValueRef(std::uint32_t attribute) const {
    const Node& node = nodeAt(attribute);
    return makeRef(node.linkA, node.linkB);
}

XmlDoc::TextRef XmlDoc::nameRef(std::uint32_t index) const {
    const Node& node = nodeAt(index);
    if (node.kind >= KindText && node.kind <= KindComment) {
        return makeRef(node.position, node.linkA);
    }
    return makeRef(node.position, node.nameLength);
}

std::uint32_t XmlDoc::findAttribute(std::uint32_t index, std::string_view name) const {
    for (std::uint32_t a = firstAttribute(index); a != 0; a = nodeAt(a).next) {
        if (nameEquals(a, name)) {
            return a;
        }
    }
    return 0;
}

std::uint32_t XmlDoc::appendChild(std::uint32_t parent, std::uint8_t kind) {
    const std::uint8_t parentKind = nodeAt(parent).kind;
    if (parentKind != KindDocument && parentKind != KindElement) {
        throw Exception(tr("Cannot add child to non element / document nodes"));
    }
    const std::uint32_t last = lastChild(parent);
    const std::uint32_t index = newNode(kind);
    if (last == 0) {
        nodeAt(parent).linkA = index;
    } else {
        nodeAt(last).next = index;
    }
    return index;
}

std::uint32_t XmlDoc::appendChildWithText(std::uint32_t parent, std::uint8_t kind, TextRef text) {
    const std::uint32_t index = appendChild(parent, kind);
    setNodeText(index, text);
    return index;
}

std::uint32_t XmlDoc::addAttributeNode(std::uint32_t index) {
    const std::uint8_t kind = nodeAt(index).kind;
    if (kind < KindDocument || kind > KindElement) {
        throw Exception(tr("Cannot add child to non element / document / processing instruction nodes"));
    }
    const std::uint32_t attribute = newNode(KindAttribute);
    nodeAt(attribute).next = nodeAt(index).linkB;
    nodeAt(index).linkB = attribute;
    return attribute;
}

std::uint32_t XmlDoc::addAttribute(std::uint32_t index, std::string_view utf8Name) {
    const std::uint32_t attribute = addAttributeNode(index);
    setNodeText(attribute, storeText(attribute, utf8Name));
    nodeAt(attribute).flags &= static_cast<std::uint8_t>(~FlagEscaped);
    return attribute;
}

std::uint32_t XmlDoc::insertAfter(std::uint32_t sibling, std::uint8_t kind) {
    const std::uint32_t index = newNode(kind);
    nodeAt(index).next = nodeAt(sibling).next;
    nodeAt(sibling).next = index;
    return index;
}

void XmlDoc::setNodeText(std::uint32_t index, TextRef text) {
    Node& node = nodeAt(index);
    const bool named = node.kind < KindText || node.kind > KindComment;
    if (named && refLength(text) > 0xFFFF) {
        // Name lengths are 16 bits in the node record.
        throw Exception(tr("Name too long (%0)").arg(refLength(text)));
    }
    node.position = refPosition(text);
    node.nameLength = static_cast<std::uint16_t>(refLength(text) & 0xFFFF);
    if (node.kind >= KindText && node.kind <= KindComment) {
        node.linkA = refLength(text);
    }
}

void XmlDoc::setAttributeValue(std::uint32_t attribute, TextRef value) {
    Node& node = nodeAt(attribute);
    if (node.kind != KindAttribute) {
        throw Exception(tr("Cannot set attribute value on non-attribute node"));
    }
    node.linkA = refPosition(value);
    node.linkB = refLength(value);
    if (refLength(value) != 0) {
        node.flags &= static_cast<std::uint8_t>(~FlagNoValue);
    }
}

namespace {

template <class Input>
XmlDoc::TextRef storeEscaped(XmlDoc& doc, std::uint32_t index, std::string& buffer, const Input& escapeInto,
                             bool& escaped) {
    buffer.clear();
    escaped = false;
    const XmlDoc::Node& node = doc.node(index);
    if (node.kind == XmlDoc::KindCData) {
        XmlCDataEscaper escaper(buffer);
        escapeInto(escaper);
        escaped = escaper.escaped();
    } else {
        XmlTextEscaper escaper((node.flags & XmlDoc::FlagPreserveSpace) == 0, node.kind == XmlDoc::KindAttribute,
                               buffer);
        escapeInto(escaper);
        escaper.finish(0);
        escaped = escaper.escaped();
    }
    return doc.storeRawText(buffer.data(), buffer.data() + buffer.size());
}

}  // namespace

XmlDoc::TextRef XmlDoc::storeText(std::uint32_t index, const String& text) {
    bool escaped = false;
    std::string buffer;
    const TextRef ref = storeEscaped(
        *this, index, buffer, [&](auto& escaper) { escapeUtf16(text.data(), text.length(), escaper); }, escaped);
    if (escaped) {
        setNodeFlags(index, FlagEscaped);
    }
    return ref;
}

XmlDoc::TextRef XmlDoc::storeText(std::uint32_t index, std::string_view utf8) {
    bool escaped = false;
    std::string buffer;
    const TextRef ref = storeEscaped(
        *this, index, buffer, [&](auto& escaper) { escapeUtf8(utf8, escaper); }, escaped);
    if (escaped) {
        setNodeFlags(index, FlagEscaped);
    }
    return ref;
}

XmlDoc::TextRef XmlDoc::storeRawText(const char* begin, const char* end) {
    return appendToStore(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

void XmlDoc::setTextEscaped(std::uint32_t index, const String& text) {
    const TextRef ref = storeText(index, text);
    if (kind(index) == KindAttribute) {
        setAttributeValue(index, ref);
    } else {
        setNodeText(index, ref);
    }
}

void XmlDoc::setTextEscaped(std::uint32_t index, std::string_view utf8) {
    const TextRef ref = storeText(index, utf8);
    if (kind(index) == KindAttribute) {
        setAttributeValue(index, ref);
    } else {
        setNodeText(index, ref);
    }
}

XmlDoc::TextRef XmlDoc::copyText(const XmlDoc& other, TextRef ref) {
    if (refLength(ref) == 0) {
        return makeRef(static_cast<std::uint32_t>(textSize_), 0);
    }
    std::string bytes;
    other.appendRawText(ref, bytes);
    return appendToStore(bytes);
}

void XmlDoc::copyAttributes(std::uint32_t destination, std::uint32_t source, const XmlDoc& sourceDoc) {
    // The chain is newest first: adding from its end rebuilds the same order.
    std::vector<std::uint32_t> chain;
    for (std::uint32_t a = sourceDoc.firstAttribute(source); a != 0; a = sourceDoc.nextSibling(a)) {
        chain.push_back(a);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& from = sourceDoc.nodeAt(*it);
        const std::uint32_t copy = addAttributeNode(destination);
        setNodeText(copy, copyText(sourceDoc, sourceDoc.nameRef(*it)));
        const TextRef value = copyText(sourceDoc, sourceDoc.attributeValueRef(*it));
        Node& to = nodeAt(copy);
        to.linkA = refPosition(value);
        to.linkB = refLength(value);
        to.flags = from.flags;
    }
}

void XmlDoc::copyChildren(std::uint32_t destination, std::uint32_t source, const XmlDoc& sourceDoc) {
    copyAttributes(destination, source, sourceDoc);
    std::uint32_t last = 0;
    for (std::uint32_t child = sourceDoc.firstChild(source); child != 0; child = sourceDoc.nextSibling(child)) {
        const Node& from = sourceDoc.nodeAt(child);
        const TextRef text = copyText(sourceDoc, sourceDoc.nameRef(child));
        const std::uint32_t copy = last == 0 ? appendChild(destination, from.kind) : insertAfter(last, from.kind);
        setNodeText(copy, text);
        nodeAt(copy).flags = from.flags;
        if (from.kind == KindElement) {
            copyChildren(copy, child, sourceDoc);
        }
        last = copy;
    }
}

template <class Visit>
void XmlDoc::forEachBlock(TextRef ref, Visit visit) const {
    std::uint64_t position = refPosition(ref);
    std::uint64_t remaining = refLength(ref);
    while (remaining != 0) {
        const std::size_t block = static_cast<std::size_t>(position / textBlockSize);
        const std::size_t offset = static_cast<std::size_t>(position % textBlockSize);
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, textBlockSize - offset));
        visit(std::string_view(textBlocks_[block].get() + offset, chunk));
        position += chunk;
        remaining -= chunk;
    }
}

std::string_view XmlDoc::referenceView(TextRef ref) const {
    const std::uint64_t position = refPosition(ref);
    const std::uint64_t length = refLength(ref);
    if (length == 0 || position + length > textSize_ ||
        position / textBlockSize != (position + length - 1) / textBlockSize) {
        return {};
    }
    return std::string_view(textBlocks_[position / textBlockSize].get() + position % textBlockSize,
                            static_cast<std::size_t>(length));
}

bool XmlDoc::isValueRef(std::uint32_t index, TextRef ref) const {
    const Node& node = nodeAt(index);
    if ((node.flags & FlagEscaped) == 0) {
        return false;
    }
    if (node.kind == KindText || node.kind == KindCData) {
        return true;
    }
    return node.kind == KindAttribute && refPosition(ref) != node.position;
}

std::string_view XmlDoc::textView(std::uint32_t index, TextRef ref) const {
    return isValueRef(index, ref) ? std::string_view() : referenceView(ref);
}

void XmlDoc::appendRawText(TextRef ref, std::string& out) const {
    out.reserve(out.size() + refLength(ref));
    forEachBlock(ref, [&out](std::string_view piece) { out.append(piece); });
}

void XmlDoc::appendText(std::uint32_t index, TextRef ref, std::string& out) const {
    if (refLength(ref) == 0) {
        return;
    }
    if (!isValueRef(index, ref)) {
        appendRawText(ref, out);
    } else if (nodeAt(index).kind == KindCData) {
        readCDataText(ref, out);
    } else {
        readToken(ref, out, (nodeAt(index).flags & FlagPreserveSpace) ? ReadKeepWhitespace : 0);
    }
}

void XmlDoc::text(std::uint32_t index, TextRef ref, std::string& out) const {
    out.clear();
    appendText(index, ref, out);
}

void XmlDoc::text(std::uint32_t index, TextRef ref, String& out) const {
    const std::string_view view = textView(index, ref);
    if (!view.empty()) {
        out = String::fromUtf8(view);
        return;
    }
    text(index, ref, scratch_);
    out = String::fromUtf8(scratch_);
}

void XmlDoc::appendText(std::uint32_t index, TextRef ref, String& inout) const {
    std::string bytes = toUtf8(inout);
    appendText(index, ref, bytes);
    inout = String::fromUtf8(bytes);
}

void XmlDoc::readToken(TextRef ref, std::string& out, int flags) const {
    std::string gathered;
    std::string_view bytes = referenceView(ref);
    if (bytes.empty() && refLength(ref) != 0) {
        appendRawText(ref, gathered);
        bytes = gathered;
    }
    const bool raw = (flags & ReadRaw) != 0;
    const bool keep = (flags & ReadKeepWhitespace) != 0 || preserveWhitespace_;
    XmlEntityDecoder decoder(out);
    bool leading = true;
    bool runOpen = false;
    const char* position = bytes.data();
    const char* end = position + bytes.size();
    while (position < end) {
        char32_t c = 0;
        if (!parsers::decodeUtf8(c, position, end)) {
            throw Exception(tr("Failed to read token (invalid UTF-8)"));
        }
        if (!keep && isXmlSpace(c)) {
            // White space is looked at before references, so spaces written
            // as references survive.
            if (decoder.flush()) {
                leading = false;
                runOpen = false;
            }
            if (!leading && !runOpen) {
                out += ' ';
                runOpen = true;
            }
            continue;
        }
        leading = false;
        runOpen = false;
        if (raw || !decoder.feed(c)) {
            appendCodePoint(c, out);
        }
    }
    decoder.flush();
    if (runOpen && !out.empty() && out.back() == ' ') {
        out.pop_back();
    }
}

void XmlDoc::readCDataText(TextRef ref, std::string& out) const {
    static constexpr std::string_view marker = "]]><![CDATA[";
    std::string bytes;
    appendRawText(ref, bytes);
    std::size_t start = 0;
    for (std::size_t found = bytes.find(marker); found != std::string::npos; found = bytes.find(marker, start)) {
        out.append(bytes, start, found - start);
        start = found + marker.size();
    }
    out.append(bytes, start, std::string::npos);
}

bool XmlDoc::textEquals(TextRef ref, std::string_view view) const {
    if (refLength(ref) != view.size()) {
        return false;
    }
    bool equal = true;
    std::size_t offset = 0;
    forEachBlock(ref, [&](std::string_view piece) {
        equal = equal && view.compare(offset, piece.size(), piece) == 0;
        offset += piece.size();
    });
    return equal;
}

bool XmlDoc::nameEquals(std::uint32_t index, std::string_view view) const {
    return textEquals(nameRef(index), view);
}

bool XmlDoc::sameName(std::uint32_t index, TextRef ref) const {
    const TextRef name = nameRef(index);
    if (refLength(name) != refLength(ref)) {
        return false;
    }
    const std::string_view a = referenceView(name);
    const std::string_view b = referenceView(ref);
    if (refLength(ref) == 0 || (!a.empty() && !b.empty())) {
        return a == b;
    }
    std::string left;
    std::string right;
    appendRawText(name, left);
    appendRawText(ref, right);
    return left == right;
}

}  // namespace vorn
