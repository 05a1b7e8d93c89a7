#include "vorn/xml/vorn_domxmlformat.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

#include "vorn/base/vorn_codepage.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_entities.h"
#include "vorn/xml/vorn_xmldocreader.h"
#include "vorn/xml/vorn_xmlscanner.h"

namespace vorn {

namespace {

bool isSpace(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// Name characters from U+0080 up, by XML's ranges; ASCII goes through the
// compact reader's table.
bool isWideNameStart(char16_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD);
}

bool isWideNameChar(char16_t c) {
    return isWideNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

String escapeText(const String& text, bool lineBreaks, bool quotes, bool tabsAndSpaces) {
    const char16_t keepApostrophe[] = {u'\'', 0};
    const char16_t keepBoth[] = {u'\'', u'"', 0};
    String out = escapeEntities(text, quotes ? keepApostrophe : keepBoth);
    if (lineBreaks) {
        out.replaceAll(u"\r", u"&cr;").replaceAll(u"\n", u"&lf;");
    }
    if (!tabsAndSpaces) {
        return out;
    }
    out.replaceAll(u"\t", u"&tab;").replaceAll(u"  ", u" &nbsp;");
    std::u16string protectedEnds = out.str();
    if (!protectedEnds.empty() && protectedEnds.front() == u' ') {
        protectedEnds.replace(0, 1, u"&nbsp;");
    }
    if (text.length() > 1 && !protectedEnds.empty() && protectedEnds.back() == u' ') {
        protectedEnds.replace(protectedEnds.size() - 1, 1, u"&nbsp;");
    }
    return String(std::move(protectedEnds));
}

// Raw white space becomes one space per run, then references are decoded
// (one pass, so that "&amp;lt;" stays "&lt;"). Most texts need neither and
// are copied as they are; scratch holds a collapsed text.
String normaliseView(std::u16string_view raw, std::u16string& scratch) {
    bool references = false;
    bool spaces = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Everything that matters sorts at or below "&".
        const char16_t c = raw[i];
        if (c > u'&') {
            continue;
        }
        if (c == u'&') {
            references = true;
        } else if (c == u' ') {
            spaces = spaces || (i > 0 && raw[i - 1] == u' ');
        } else {
            spaces = spaces || isSpace(c);
        }
    }
    std::u16string_view text = raw;
    if (spaces) {
        scratch.clear();
        for (const char16_t c : raw) {
            if (!isSpace(c)) {
                scratch += c;
            } else if (scratch.empty() || scratch.back() != u' ') {
                scratch += u' ';
            }
        }
        text = scratch;
    }
    if (!references) {
        return String(text);
    }
    String decoded;
    decoded.reserve(text.size());
    appendUnescaped(text, true, decoded);
    return decoded;
}

}  // namespace

namespace detail {

// Turns the scanner's events into nodes. The open elements are a stack; the
// attributes of a start tag are gathered first so that each element
// allocates its list once.
class DomTreeBuilder {
public:
    using Char = char16_t;

    static bool isNameStart(char16_t c) { return c < 0x80 ? (detail::xmlNameClasses[c] & 1) != 0 : isWideNameStart(c); }
    static bool isNameChar(char16_t c) { return c < 0x80 ? (detail::xmlNameClasses[c] & 2) != 0 : isWideNameChar(c); }

    DomTreeBuilder(Dom& dom, std::u16string_view text, bool normalise)
        : text_(text), normalise_(normalise), open_{dom.contentRoot()} {}

    void startElement(std::uint32_t begin, std::uint32_t end) {
        flushAttributes();
        auto* element = new DomElement(range(begin, end));
        open_.back()->appendChild(element);
        open_.push_back(element);
    }
    // The end tag's name is not compared; an end tag with nothing open is refused.
    bool endElement(std::uint32_t, std::uint32_t) {
        flushAttributes();
        if (open_.size() == 1) {
            return false;
        }
        open_.pop_back();
        return true;
    }
    void startAttribute(std::uint32_t begin, std::uint32_t end) { pendingName_ = text_.substr(begin, end - begin); }
    void attributeValue(std::uint32_t begin, std::uint32_t end, bool, bool) { addAttribute(decode(begin, end)); }
    void valueless() { addAttribute(String()); }
    void text(std::uint32_t begin, std::uint32_t end, bool) {
        flushAttributes();
        open_.back()->appendChild(new DomText(decode(begin, end)));
    }
    void cdata(std::uint32_t begin, std::uint32_t end) {
        flushAttributes();
        // A section split around "]]>" comes back as one.
        DomComposite& parent = *open_.back();
        if (parent.hasChildren()) {
            if (DomCDATA* previous = parent.children().back()->asCDATA()) {
                previous->setText(previous->text() + range(begin, end));
                return;
            }
        }
        parent.appendChild(new DomCDATA(range(begin, end)));
    }
    void comment(std::uint32_t begin, std::uint32_t end) {
        flushAttributes();
        open_.back()->appendChild(new DomComment(range(begin, end)));
    }
    bool keepsSpaceText() const { return false; }
    // Attributes of a tag cut off by the end of the text or an error.
    void finish() { flushAttributes(); }

private:
    String range(std::uint32_t begin, std::uint32_t end) const { return String(text_.substr(begin, end - begin)); }
    String decode(std::uint32_t begin, std::uint32_t end) const {
        return normalise_ ? normaliseView(text_.substr(begin, end - begin), scratch_) : range(begin, end);
    }
    // A repeated name keeps its first place and takes the later value.
    void addAttribute(String value) {
        for (auto& [name, held] : attributes_) {
            if (name == pendingName_) {
                held = std::move(value);
                return;
            }
        }
        attributes_.emplace_back(pendingName_, std::move(value));
    }
    void flushAttributes() {
        if (attributes_.empty()) {
            return;
        }
        // Attributes only follow the name of the element opened last.
        DomElement::AttributeList& list = static_cast<DomElement&>(*open_.back()).attributes_;
        list.reserve(attributes_.size());
        for (auto& [name, value] : attributes_) {
            list.emplace_back(String(name), std::move(value));
        }
        attributes_.clear();
    }

    std::u16string_view text_;
    bool normalise_;
    std::vector<DomComposite*> open_;
    std::u16string_view pendingName_;
    std::vector<std::pair<std::u16string_view, String>> attributes_;
    mutable std::u16string scratch_;
};

}  // namespace detail

namespace {

const char* encodingName(int codePage) {
    switch (codePage) {
        case 1200:
        case 1201:
            return "UTF-16";
        case 12000:
        case 12001:
            return "UCS-4";
        case 28591:
            return "ISO-8859-1";
        case 65001:
            return "UTF-8";
        default:
            return "";
    }
}

}  // namespace

String DomXmlFormat::declaration() const {
    String text = "<?xml version=\"1.0\" encoding=\"";
    text += encodingName(codePage);
    text += "\" standalone=\"yes\" ?>";
    if (prettyPrint) {
        text += u'\n';
    }
    return text;
}

String DomXmlFormat::escape(const String& text, bool escapeLineBreaksAndQuotes, bool escapeTabsAndKeepSpaces) {
    return escapeText(text, escapeLineBreaksAndQuotes, escapeLineBreaksAndQuotes, escapeTabsAndKeepSpaces);
}

String DomXmlFormat::cdata(const String& text) {
    String body(text);
    body.replaceAll(u"]]>", u"]]]]><![CDATA[>");
    return "<![CDATA[" + body + "]]>";
}

void DomXmlFormat::writeIndent(String& out) {
    if (indentColumns_ <= 0) {
        return;
    }
    const int count = indentWithTabs ? indentColumns_ / std::max(indentStep, 1) : indentColumns_;
    for (int i = 0; i < count; ++i) {
        out += indentWithTabs ? u'\t' : u' ';
    }
}

void DomXmlFormat::writeText(const DomText& node, String& out) {
    if (node.raw() || !useEntities) {
        out += node.text();
        return;
    }
    // Line breaks are written as references too, so that reading, which
    // turns raw line breaks into spaces, gives them back.
    out += escapeText(node.text(), true, false, node.keepSpaces());
}

void DomXmlFormat::writeNode(const DomNode& node, String& out) {
    if (const DomText* text = node.asText()) {
        writeIndent(out);
        writeText(*text, out);
        if (prettyPrint) {
            out += u'\n';
        }
        return;
    }
    if (const DomCDATA* section = node.asCDATA()) {
        out += cdata(section->text());
        if (prettyPrint) {
            out += u'\n';
        }
        return;
    }
    const DomComposite* composite = node.asComposite();
    if (!composite) {
        return;
    }
    const DomElement* element = node.asElement();
    if (!element) {
        for (const auto& child : composite->children()) {
            writeNode(*child, out);
        }
        return;
    }
    writeIndent(out);
    out += u'<';
    out += element->name();
    for (const auto& [name, value] : element->attributes()) {
        out += u' ';
        out += name;
        out += u"=\"";
        out += useEntities ? escape(value, true, true) : value;
        out += u'"';
    }
    const DomNode* first = composite->firstChild();
    if (!first) {
        out += u"/>";
    } else if (composite->childCount() == 1 && first->asText()) {
        out += u'>';
        writeText(*first->asText(), out);
        if (prettyPrint && !first->asText()->text().isEmpty() && first->asText()->text().str().back() == u'\n') {
            writeIndent(out);
        }
        out += u"</" + element->name() + u">";
    } else {
        out += u'>';
        if (prettyPrint) {
            out += u'\n';
            indentColumns_ += indentStep;
        }
        for (const auto& child : composite->children()) {
            writeNode(*child, out);
        }
        if (prettyPrint) {
            indentColumns_ -= indentStep;
            writeIndent(out);
        }
        out += u"</" + element->name() + u">";
    }
    if (prettyPrint) {
        out += u'\n';
    }
}

std::vector<char> DomXmlFormat::encodeDocument(const Dom& dom) {
    String text;
    writeDocumentToString(dom, text);
    std::vector<char> encoded;
    String::encode(text, encoded, codePage);
    // Written without the encoder's terminator.
    encoded.resize(encoded.size() - std::min<std::size_t>(encoded.size(), codePage == 1200 ? 2 : 1));
    return encoded;
}

void DomXmlFormat::writeDocumentToString(const Dom& dom, String& out) {
    out.clear();
    if (writeDeclaration) {
        out += declaration();
    }
    writeNode(*dom.contentRoot(), out);
}

void DomXmlFormat::writeDocument(const Dom& dom, std::ostream& bytes) {
    const std::vector<char> encoded = encodeDocument(dom);
    bytes.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
}

void DomXmlFormat::writeDocument(const Dom& dom, TStream& bytes) {
    const std::vector<char> encoded = encodeDocument(dom);
    bytes.write(encoded.data(), encoded.size());
}

void DomXmlFormat::writeNodeToString(const DomNode& node, String& out) {
    out.clear();
    writeNode(node, out);
}

void DomXmlFormat::writeChildren(const DomNode& node, String& out) {
    out.clear();
    if (const DomComposite* composite = node.asComposite()) {
        for (const auto& child : composite->children()) {
            writeNode(*child, out);
        }
    }
}

String DomXmlFormat::normalise(const String& text) const {
    std::u16string scratch;
    return normaliseText ? normaliseView(text.view(), scratch) : text;
}

DomParseResult DomXmlFormat::parse(const String& text, Dom& dom) const {
    dom.clear();
    DomParseResult result;
    if (text.isEmpty()) {
        return result;
    }
    if (text.length() > 0xFFFFFFFFu) {
        result.ok = false;
        return result;
    }
    const auto size = static_cast<std::uint32_t>(text.length());
    detail::DomTreeBuilder builder(dom, text.view(), useEntities && normaliseText);
    XmlScanner<detail::DomTreeBuilder> scanner(builder);
    const std::uint32_t stop = scanner.run(text.data(), 0, size);
    builder.finish();
    if (stop != size || scanner.depth() != 0 || !scanner.atCleanEnd()) {
        // Lines from 1; the column counts the units after the last line feed,
        // carriage returns left out.
        result.ok = false;
        result.line = 1;
        for (std::uint32_t i = 0; i < stop; ++i) {
            if (text[i] == u'\n') {
                ++result.line;
                result.column = 0;
            } else if (text[i] != u'\r') {
                ++result.column;
            }
        }
    }
    return result;
}

DomParseResult DomXmlFormat::checkText(const String& text) const {
    Dom scratch;
    return parse(text, scratch);
}

std::string DomXmlFormat::takeDeclaration(std::istream& bytes) {
    const std::streampos start = bytes.tellg();
    std::string declaration(5, '\0');
    bytes.read(declaration.data(), 5);
    if (bytes.gcount() != 5 || declaration != "<?xml") {
        bytes.clear();
        bytes.seekg(start);
        return {};
    }
    char c = 0;
    while (bytes.get(c)) {
        declaration += c;
        if (c == '>' && declaration[declaration.size() - 2] == '?') {
            break;
        }
    }
    bytes.clear();
    return declaration;
}

void DomXmlFormat::applyEncoding(const std::string& declaration) {
    const auto encoding = declaration.find("encoding");
    if (encoding == std::string::npos) {
        return;
    }
    const auto quote = declaration.find_first_of("\"'", encoding);
    const auto close = quote == std::string::npos ? quote : declaration.find(declaration[quote], quote + 1);
    if (close != std::string::npos) {
        const String name = stringFromBytes(declaration.data() + quote + 1, declaration.data() + close);
        if (name == String("UTF-8")) {
            codePage = 65001;
        } else if (name == String("ISO-8859-1")) {
            codePage = 28591;
        }
    }
}

bool DomXmlFormat::readDeclaration(std::istream& bytes) {
    const std::string declaration = takeDeclaration(bytes);
    applyEncoding(declaration);
    return !declaration.empty();
}

DomParseResult DomXmlFormat::read(Dom& dom, std::istream& bytes) {
    dom.clear();
    // The declaration goes through the reader too: one that is cut off or
    // malformed would otherwise swallow the document.
    const std::string declaration = takeDeclaration(bytes);
    applyEncoding(declaration);
    DomParseResult result = checkText(stringFromBytes(declaration.data(), declaration.data() + declaration.size()));
    if (result.ok) {
        String text;
        Archive::readAllText(bytes, text, codePage);
        result = parse(text, dom);
    }
    if (!result.ok && throwOnError) {
        throw DomXmlException(result.line, result.column);
    }
    return result;
}

DomParseResult XmlTextReader::read(std::istream& bytes, Dom& dom) {
    DomXmlFormat format;
    return format.read(dom, bytes);
}

DomParseResult XmlTextReader::read(std::istream& bytes, Dom& dom, int codePage) {
    DomXmlFormat format;
    format.codePage = codePage;
    dom.clear();
    String text;
    Archive::readAllText(bytes, text, codePage);
    const DomParseResult result = format.parse(text, dom);
    if (!result.ok) {
        throw DomXmlException(result.line, result.column);
    }
    return result;
}

}  // namespace vorn
