#include "vorn/xml/vorn_domxmlformat.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

#include "vorn/base/vorn_codepage.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_entities.h"
#include "vorn/xml/vorn_xmlcursor.h"
#include "vorn/xml/vorn_xmlscanner.h"

namespace vorn {

namespace {

bool isSpace(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

bool isNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

bool isNameChar(char16_t c) {
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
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

// Turns the scanner's events into nodes below a cursor.
class DomBuilder {
public:
    using Char = char16_t;

    static bool isNameStart(char16_t c) { return vorn::isNameStart(c); }
    static bool isNameChar(char16_t c) { return vorn::isNameChar(c); }

    DomBuilder(Dom& dom, const String& text, const DomXmlFormat* decoder) : text_(text.view()), decoder_(decoder) {
        cursor_.reset(dom.documentNode());
    }

    void startElement(std::uint32_t begin, std::uint32_t end) {
        cursor_.appendChild(new DomElement(range(begin, end)));
        ++open_;
    }
    // The end tag's name is not compared; an end tag with nothing open is refused.
    bool endElement(std::uint32_t, std::uint32_t) {
        if (open_ == 0) {
            return false;
        }
        --open_;
        cursor_.ascend();
        return true;
    }
    void startAttribute(std::uint32_t begin, std::uint32_t end) { pendingName_ = range(begin, end); }
    void attributeValue(std::uint32_t begin, std::uint32_t end, bool, bool) { setAttribute(decode(begin, end)); }
    void valueless() { setAttribute(String()); }
    void text(std::uint32_t begin, std::uint32_t end, bool) {
        cursor_.appendChild(new DomText(decode(begin, end)));
        cursor_.ascend();
    }
    void cdata(std::uint32_t begin, std::uint32_t end) {
        // A section split around "]]>" comes back as one.
        DomNode* open = cursor_.currentNode();
        cursor_.descendToLast();
        DomNode* last = cursor_.currentNode();
        if (last != open) {
            cursor_.ascend();
            if (DomCDATA* previous = last->asCDATA()) {
                previous->setText(previous->text() + range(begin, end));
                return;
            }
        }
        cursor_.appendChild(new DomCDATA(range(begin, end)));
        cursor_.ascend();
    }
    void comment(std::uint32_t begin, std::uint32_t end) {
        cursor_.appendChild(new DomComment(range(begin, end)));
        cursor_.ascend();
    }
    bool keepsSpaceText() const { return false; }

private:
    String range(std::uint32_t begin, std::uint32_t end) const { return String(text_.substr(begin, end - begin)); }
    String decode(std::uint32_t begin, std::uint32_t end) const {
        return decoder_ ? decoder_->normalise(range(begin, end)) : range(begin, end);
    }
    void setAttribute(const String& value) {
        DomNode* node = cursor_.currentNode();
        if (DomElement* element = node ? node->asElement() : nullptr) {
            element->setAttribute(pendingName_, value);
        }
    }

    std::u16string_view text_;
    const DomXmlFormat* decoder_;
    XmlCursor cursor_;
    String pendingName_;
    std::uint32_t open_ = 0;
};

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
    if (!normaliseText) {
        return text;
    }
    std::u16string spaced = text.str();
    std::replace_if(spaced.begin(), spaced.end(), isSpace, u' ');
    String collapsed(std::move(spaced));
    collapsed.collapseSpaces();
    // One decoding pass, so that "&amp;lt;" stays "&lt;".
    return unescapeXmlEntities(collapsed);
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
    DomBuilder builder(dom, text, useEntities ? this : nullptr);
    XmlScanner<DomBuilder> scanner(builder);
    const std::uint32_t stop = scanner.run(text.data(), 0, size);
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

bool DomXmlFormat::readDeclaration(std::istream& bytes) {
    const std::streampos start = bytes.tellg();
    std::string head(5, '\0');
    bytes.read(head.data(), 5);
    if (bytes.gcount() != 5 || head != "<?xml") {
        bytes.clear();
        bytes.seekg(start);
        return false;
    }
    std::string declaration;
    char c = 0;
    while (bytes.get(c)) {
        declaration += c;
        if (c == '>' && declaration.size() >= 2 && declaration[declaration.size() - 2] == '?') {
            break;
        }
    }
    const auto encoding = declaration.find("encoding");
    if (encoding != std::string::npos) {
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
    bytes.clear();
    return !declaration.empty();
}

DomParseResult DomXmlFormat::read(Dom& dom, std::istream& bytes) {
    dom.clear();
    readDeclaration(bytes);
    String text;
    Archive::readAllText(bytes, text, codePage);
    const DomParseResult result = parse(text, dom);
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
