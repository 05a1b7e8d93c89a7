#include "vorn_domxmlformat.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

#include "vorn_archive.h"
#include "vorn_codepage.h"
#include "vorn_entities.h"
#include "vorn_xmlcursor.h"

namespace vorn {

namespace {

bool isSpace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

bool isNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD);
}

bool isNameChar(char16_t c) {
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

void replaceAll(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
    std::size_t at = text.find(find);
    if (at == std::u16string::npos) {
        return;
    }
    std::u16string result;
    std::size_t start = 0;
    for (; at != std::u16string::npos; at = text.find(find, start)) {
        result.append(text, start, at - start);
        result.append(replacement);
        start = at + find.size();
    }
    result.append(text, start, std::u16string::npos);
    text = std::move(result);
}

String escapeText(const String& text, bool lineBreaks, bool quotes, bool tabsAndSpaces) {
    const char16_t keepApostrophe[] = {u'\'', 0};
    const char16_t keepBoth[] = {u'\'', u'"', 0};
    std::u16string out = escapeEntities(text, quotes ? keepApostrophe : keepBoth).str();
    if (lineBreaks) {
        replaceAll(out, u"\r", u"&cr;");
        replaceAll(out, u"\n", u"&lf;");
    }
    if (tabsAndSpaces) {
        replaceAll(out, u"\t", u"&tab;");
        replaceAll(out, u"  ", u" &nbsp;");
        if (!out.empty() && out.front() == u' ') {
            out.replace(0, 1, u"&nbsp;");
        }
        if (text.length() > 1 && !out.empty() && out.back() == u' ') {
            out.replace(out.size() - 1, 1, u"&nbsp;");
        }
    }
    return String(std::move(out));
}

// Turns the scanner's events into nodes below a cursor.
class DomBuilder {
public:
    DomBuilder(Dom& dom, const DomXmlFormat* decoder) : decoder_(decoder) { cursor_.reset(dom.documentNode()); }

    void elementStart(const String& name) { cursor_.appendChild(new DomElement(name)); }
    void elementEnd() { cursor_.ascend(); }
    void pendingName(const String& name) { pendingName_ = name; }
    void attributeValue(const String& value) {
        DomNode* node = cursor_.currentNode();
        if (DomElement* element = node ? node->asElement() : nullptr) {
            element->setAttribute(pendingName_, decode(value));
        }
    }
    void text(const String& text) {
        cursor_.appendChild(new DomText(decode(text)));
        cursor_.ascend();
    }
    void cdata(const String& text) {
        // A section split around "]]>" comes back as one.
        DomNode* open = cursor_.currentNode();
        cursor_.descendToLast();
        DomNode* last = cursor_.currentNode();
        if (last != open) {
            cursor_.ascend();
            if (DomCDATA* previous = last->asCDATA()) {
                previous->setText(previous->text() + text);
                return;
            }
        }
        cursor_.appendChild(new DomCDATA(text));
        cursor_.ascend();
    }
    void comment(const String& text) {
        cursor_.appendChild(new DomComment(text));
        cursor_.ascend();
    }

private:
    String decode(const String& text) const { return decoder_ ? decoder_->normalise(text) : text; }

    const DomXmlFormat* decoder_;
    XmlCursor cursor_;
    String pendingName_;
};

// The character scanner over UTF-16 text.
class DomXmlScanner {
public:
    // Deeper nesting is refused, so that no walk over the tree runs out of stack.
    static constexpr std::int32_t maxDepth = 1024;

    DomXmlScanner(DomBuilder& builder, const String& text) : builder_(builder), text_(text.view()) {}

    int step(std::size_t pos);
    std::int32_t depth() const { return depth_; }
    bool atCleanEnd() const { return state_ == 0 || state_ == 25 || state_ == 26; }

private:
    String range(std::size_t begin, std::size_t end) const { return String(text_.substr(begin, end - begin)); }

    DomBuilder& builder_;
    std::u16string_view text_;
    int state_ = 0;
    int returnState_ = 0;
    std::size_t mark_ = 0;
    std::size_t endMark_ = 0;
    std::u16string buffer_;
    std::int32_t depth_ = 0;
    char16_t quote_ = u'"';
    bool quoted_ = false;
};

int DomXmlScanner::step(std::size_t pos) {
    const char16_t c = text_[pos];
    switch (state_) {
        case 0:
            if (c == u'<') {
                returnState_ = 0;
                state_ = 4;
                return 0;
            }
            return isSpace(c) ? 0 : 1;
        case 1:
            if (!isNameStart(c)) {
                return 1;
            }
            state_ = 2;
            return 0;
        case 2:
            if (isSpace(c) || c == u'?') {
                state_ = 15;
                return 0;
            }
            return isNameChar(c) ? 0 : 1;
        case 3:
            if (c == u'>') {
                state_ = returnState_;
            }
            return 0;
        case 4:
            if (c == u'/') {
                state_ = 22;
            } else if (isNameStart(c)) {
                mark_ = pos;
                state_ = 7;
            } else if (c == u'?') {
                state_ = 1;
            } else if (c == u'!') {
                state_ = 5;
            } else {
                return 1;
            }
            return 0;
        case 5:
            if (c == u'-') {
                state_ = 30;
            } else if (c == u'[') {
                buffer_.clear();
                state_ = 27;
            } else if (isNameStart(c)) {
                state_ = 6;
            } else {
                return 1;
            }
            return 0;
        case 6:
            if (c == u'>') {
                state_ = returnState_;
            }
            return 0;
        case 7:
            if (isNameChar(c)) {
                return 0;
            }
            if (isSpace(c) || c == u'/' || c == u'>') {
                if (c == u'>' && ++depth_ > maxDepth) {
                    return 1;
                }
                builder_.elementStart(range(mark_, pos));
                state_ = c == u'>' ? 26 : (c == u'/' ? 21 : 8);
                return 0;
            }
            return 1;
        case 8:
            if (isNameChar(c)) {
                mark_ = pos;
                state_ = 9;
            } else if (c == u'/') {
                state_ = 21;
            } else if (c == u'>') {
                if (++depth_ > maxDepth) {
                    return 1;
                }
                state_ = 26;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 9:
            if (isNameChar(c)) {
                return 0;
            }
            if (isSpace(c) || c == u'=') {
                builder_.pendingName(range(mark_, pos));
                state_ = c == u'=' ? 11 : 10;
                return 0;
            }
            return 1;
        case 10:
            if (c == u'=') {
                state_ = 11;
            } else if (!isSpace(c)) {
                builder_.attributeValue(String());
                state_ = 8;
                return step(pos);
            }
            return 0;
        case 11:
            if (c == u'"' || c == u'\'') {
                quote_ = c;
                quoted_ = true;
                state_ = 13;
            } else if (c == u'<' || c == u'>') {
                return 1;
            } else if (!isSpace(c)) {
                quoted_ = false;
                mark_ = pos;
                state_ = 14;
            }
            return 0;
        case 13:
            if (c == quote_) {
                builder_.attributeValue(String());
                state_ = 8;
                return 0;
            }
            mark_ = pos;
            state_ = 14;
            return 0;
        case 14:
            if (quoted_) {
                if (c == quote_) {
                    builder_.attributeValue(range(mark_, pos));
                    state_ = 8;
                }
                return 0;
            }
            if (c == u'"' || c == u'&' || c == u'\'' || c == u'<' || c == u'>') {
                return 1;
            }
            if (isSpace(c)) {
                builder_.attributeValue(range(mark_, pos));
                state_ = 8;
            }
            return 0;
        case 15:
            if (isNameChar(c)) {
                state_ = 16;
            } else if (c == u'?') {
                state_ = 3;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 16:
            if (isSpace(c)) {
                state_ = 17;
            } else if (c == u'=') {
                state_ = 18;
            } else if (!isNameChar(c)) {
                return 1;
            }
            return 0;
        case 17:
            if (c == u'=') {
                state_ = 18;
                return 0;
            }
            return isSpace(c) ? 0 : 1;
        case 18:
            if (c == u'"' || c == u'\'') {
                quote_ = c;
                state_ = 19;
                return 0;
            }
            return isSpace(c) ? 0 : 1;
        case 19:
        case 20:
            if (c == quote_) {
                state_ = 15;
            } else if (c == u'<') {
                return 1;
            } else {
                state_ = 20;
            }
            return 0;
        case 21:
            if (c != u'>') {
                return 1;
            }
            builder_.elementEnd();
            state_ = 26;
            return 0;
        case 22:
            // An end tag with nothing open is refused.
            if (!isNameStart(c) || depth_ == 0) {
                return 1;
            }
            state_ = 23;
            return 0;
        case 23:
            if (isNameChar(c)) {
                return 0;
            }
            if (c == u'>' || isSpace(c)) {
                builder_.elementEnd();
                --depth_;
                state_ = c == u'>' ? 26 : 24;
                return 0;
            }
            return 1;
        case 24:
            if (c == u'>') {
                state_ = 26;
                return 0;
            }
            return isSpace(c) ? 0 : 1;
        case 25:
            if (c == u'<') {
                bool allSpace = true;
                for (std::size_t i = mark_; i < pos && allSpace; ++i) {
                    allSpace = isSpace(text_[i]);
                }
                if (!allSpace) {
                    builder_.text(range(mark_, pos));
                }
                returnState_ = 26;
                state_ = 4;
            }
            return 0;
        case 26:
            if (c == u'<') {
                returnState_ = 26;
                state_ = 4;
            } else {
                mark_ = pos;
                state_ = 25;
            }
            return 0;
        case 27:
            buffer_ += c;
            if (buffer_ == u"CDATA[") {
                buffer_.clear();
                state_ = 28;
            } else if (std::u16string_view(u"CDATA[").substr(0, buffer_.size()) != buffer_) {
                return 1;
            }
            return 0;
        case 28:
            mark_ = endMark_ = pos;
            state_ = 29;
            if (c == u']') {
                buffer_ += c;
            }
            return 0;
        case 29:
            if (c != u']' && c != u'>') {
                buffer_.clear();
                return 0;
            }
            if (buffer_.empty()) {
                endMark_ = pos;
            }
            buffer_ += c;
            if (buffer_.size() > 3) {
                buffer_.erase(0, 1);
                ++endMark_;
            }
            if (buffer_ == u"]]>") {
                builder_.cdata(range(mark_, endMark_));
                buffer_.clear();
                state_ = returnState_;
            } else if (c == u'>') {
                buffer_.clear();
            }
            return 0;
        case 30:
            if (c != u'-') {
                return 1;
            }
            state_ = 31;
            return 0;
        case 31:
            mark_ = pos;
            if (c == u'-') {
                endMark_ = pos;
                state_ = 33;
            } else {
                state_ = 32;
            }
            return 0;
        case 32:
            if (c == u'-') {
                endMark_ = pos;
                state_ = 33;
            }
            return 0;
        case 33:
            state_ = c == u'-' ? 34 : 32;
            return 0;
        case 34:
            if (c != u'>') {
                return 1;
            }
            builder_.comment(range(mark_, endMark_));
            state_ = returnState_;
            return 0;
        default:
            return 1;
    }
}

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
    std::u16string body = text.str();
    replaceAll(body, u"]]>", u"]]]]><![CDATA[>");
    return "<![CDATA[" + String(std::move(body)) + "]]>";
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

void DomXmlFormat::encode(const String& text, std::ostream& bytes) const {
    std::vector<char> encoded;
    String::encode(text, encoded, codePage);
    // Written without the encoder's terminator.
    encoded.resize(encoded.size() - std::min<std::size_t>(encoded.size(), codePage == 1200 ? 2 : 1));
    bytes.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
}

void DomXmlFormat::writeDocumentToString(const Dom& dom, String& out) {
    out.clear();
    if (writeDeclaration) {
        out += declaration();
    }
    writeNode(*dom.contentRoot(), out);
}

void DomXmlFormat::writeDocument(const Dom& dom, std::ostream& bytes) {
    String text;
    writeDocumentToString(dom, text);
    encode(text, bytes);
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
    std::u16string collapsed;
    collapsed.reserve(text.length());
    for (char16_t c : text) {
        if (isSpace(c)) {
            if (collapsed.empty() || collapsed.back() != u' ') {
                collapsed += u' ';
            }
        } else {
            collapsed += c;
        }
    }
    // One decoding pass, so that "&amp;lt;" stays "&lt;".
    return unescapeXmlEntities(String(std::move(collapsed)));
}

DomParseResult DomXmlFormat::parse(const String& text, Dom& dom) const {
    dom.clear();
    DomParseResult result;
    if (text.isEmpty()) {
        return result;
    }
    DomBuilder builder(dom, useEntities ? this : nullptr);
    DomXmlScanner scanner(builder, text);
    std::int32_t line = 1;
    std::int32_t column = 0;
    bool failed = false;
    for (std::size_t i = 0; i < text.length(); ++i) {
        if (scanner.step(i) != 0) {
            failed = true;
            break;
        }
        if (text[i] == u'\n') {
            ++line;
            column = 0;
        } else if (text[i] != u'\r') {
            ++column;
        }
    }
    if (failed || scanner.depth() != 0 || !scanner.atCleanEnd()) {
        result.ok = false;
        result.line = line;
        result.column = column;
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
            const std::string name = declaration.substr(quote + 1, close - quote - 1);
            if (name == "UTF-8") {
                codePage = 65001;
            } else if (name == "ISO-8859-1") {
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
