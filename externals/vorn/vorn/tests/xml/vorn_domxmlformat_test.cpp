// The object model's reader against the builder it replaced (kept here as
// the reference) on random texts: the same trees, errors and positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_domxmlformat.h"
#include "vorn/xml/vorn_entities.h"
#include "vorn/xml/vorn_xmlcursor.h"
#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmlscanner.h"

namespace {

using vorn::Dom;
using vorn::DomParseResult;
using vorn::String;

// --- the reference: the builder over a cursor, as it was -------------------

bool referenceIsSpace(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

bool referenceIsNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD);
}

bool referenceIsNameChar(char16_t c) {
    return referenceIsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

String referenceNormalise(const String& text) {
    std::u16string spaced = text.str();
    std::replace_if(spaced.begin(), spaced.end(), referenceIsSpace, u' ');
    String collapsed(std::move(spaced));
    collapsed.collapseSpaces();
    return vorn::unescapeXmlEntities(collapsed);
}

class ReferenceBuilder {
public:
    using Char = char16_t;

    static bool isNameStart(char16_t c) { return referenceIsNameStart(c); }
    static bool isNameChar(char16_t c) { return referenceIsNameChar(c); }

    ReferenceBuilder(Dom& dom, const String& text, bool normalise) : text_(text.view()), normalise_(normalise) {
        cursor_.reset(dom.documentNode());
    }

    void startElement(std::uint32_t begin, std::uint32_t end) {
        cursor_.appendChild(new vorn::DomElement(range(begin, end)));
        ++open_;
    }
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
        cursor_.appendChild(new vorn::DomText(decode(begin, end)));
        cursor_.ascend();
    }
    void cdata(std::uint32_t begin, std::uint32_t end) {
        vorn::DomNode* open = cursor_.currentNode();
        cursor_.descendToLast();
        vorn::DomNode* last = cursor_.currentNode();
        if (last != open) {
            cursor_.ascend();
            if (vorn::DomCDATA* previous = last->asCDATA()) {
                previous->setText(previous->text() + range(begin, end));
                return;
            }
        }
        cursor_.appendChild(new vorn::DomCDATA(range(begin, end)));
        cursor_.ascend();
    }
    void comment(std::uint32_t begin, std::uint32_t end) {
        cursor_.appendChild(new vorn::DomComment(range(begin, end)));
        cursor_.ascend();
    }
    bool keepsSpaceText() const { return false; }

private:
    String range(std::uint32_t begin, std::uint32_t end) const { return String(text_.substr(begin, end - begin)); }
    String decode(std::uint32_t begin, std::uint32_t end) const {
        return normalise_ ? referenceNormalise(range(begin, end)) : range(begin, end);
    }
    void setAttribute(const String& value) {
        vorn::DomNode* node = cursor_.currentNode();
        if (vorn::DomElement* element = node ? node->asElement() : nullptr) {
            element->setAttribute(pendingName_, value);
        }
    }

    std::u16string_view text_;
    bool normalise_;
    vorn::XmlCursor cursor_;
    String pendingName_;
    std::uint32_t open_ = 0;
};

DomParseResult referenceParse(const String& text, Dom& dom, bool normalise) {
    dom.clear();
    DomParseResult result;
    if (text.isEmpty()) {
        return result;
    }
    const auto size = static_cast<std::uint32_t>(text.length());
    ReferenceBuilder builder(dom, text, normalise);
    vorn::XmlScanner<ReferenceBuilder> scanner(builder);
    const std::uint32_t stop = scanner.run(text.data(), 0, size);
    if (stop != size || scanner.depth() != 0 || !scanner.atCleanEnd()) {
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

// --- comparison --------------------------------------------------------------

void appendField(std::u16string& out, char16_t kind, const String& text) {
    out += kind;
    out += String::number(static_cast<std::uint64_t>(text.length())).str();
    out += u':';
    out += text.str();
}

// Every node, name, attribute and text, each length-prefixed.
std::u16string dump(const vorn::DomNode& node) {
    std::u16string out;
    if (const vorn::DomElement* element = node.asElement()) {
        appendField(out, u'E', element->name());
        for (const auto& [name, value] : element->attributes()) {
            appendField(out, u'A', name);
            appendField(out, u'=', value);
        }
    } else if (const vorn::DomText* text = node.asText()) {
        appendField(out, u'T', text->text());
    } else if (const vorn::DomCDATA* section = node.asCDATA()) {
        appendField(out, u'C', section->text());
    } else if (const vorn::DomComment* comment = node.asComment()) {
        appendField(out, u'!', comment->text());
    }
    if (const vorn::DomComposite* composite = node.asComposite()) {
        out += u'{';
        for (const auto& child : composite->children()) {
            out += dump(*child);
        }
        out += u'}';
    }
    return out;
}

// Documents built from elements, attributes, texts, sections and comments
// whose texts mix words, references and white space; some are cut or have a
// piece of markup dropped in, and some are loose pieces only.
class TextGenerator {
public:
    explicit TextGenerator(std::uint32_t seed) : random_(seed) {}

    String text() {
        std::u16string out;
        if (chance(4)) {
            for (int i = pick(1, 30); i > 0; --i) {
                out += any(markup);
            }
        } else {
            if (chance(3)) {
                out += u"<?xml version=\"1.0\"?>\n";
            }
            element(out, 0);
        }
        if (!out.empty() && chance(4)) {
            out.erase(position(out), chance(2) ? 1 : out.size());
        }
        if (chance(4)) {
            out.insert(position(out), any(markup));
        }
        return String(std::move(out));
    }

private:
    static constexpr const char16_t* names[] = {u"a", u"item", u"x-y.z", u"\u00e9l", u"n\u00b7", u"_:b"};
    static constexpr const char16_t* words[] = {
        u"w",         u"text",   u" ",     u"  ",        u"\t",         u"\n",   u"\r\n",  u"&amp;",
        u"&lt;x&gt;", u"&#x41;", u"&#65;", u"&#128512;", u"&nbsp;",     u"&lf;", u"&tab;", u"&bogus;",
        u"&",         u";",      u"a&b;c", u"\u20ac",    u"\U0001F600", u"]]",   u"-",
    };
    static constexpr const char16_t* markup[] = {
        u"<",
        u">",
        u"/",
        u"</",
        u"/>",
        u"=",
        u"\"",
        u"'",
        u"<!--",
        u"-->",
        u"<![CDATA[",
        u"]]>",
        u"<?pi a='b'?>",
        u"<!DOCTYPE x>",
        u"<a>",
        u"</a>",
        u"<b c=\"d\">",
        u"</b>",
        u"<e f='g  h' i=j k/>",
        u"a",
        u" ",
        u"&amp;",
        u"<a a=\"1\" a=\"2\">",
    };

    bool chance(int outOf) { return std::uniform_int_distribution<int>(1, outOf)(random_) == 1; }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <std::size_t N>
    const char16_t* any(const char16_t* const (&list)[N]) {
        return list[static_cast<std::size_t>(pick(0, static_cast<int>(N) - 1))];
    }
    std::size_t position(const std::u16string& text) {
        return static_cast<std::size_t>(pick(0, static_cast<int>(text.size())));
    }

    std::u16string wordsText() {
        std::u16string out;
        for (int i = pick(0, 5); i > 0; --i) {
            out += any(words);
        }
        return out;
    }

    void element(std::u16string& out, int depth) {
        const std::u16string name = any(names);
        out += u'<' + name;
        for (int i = pick(0, 3); i > 0; --i) {
            out += u' ';
            out += any(names);
            out += chance(2) ? u"=\"" + wordsText() + u"\"" : u"='" + wordsText() + u"'";
        }
        if (depth > 3 || chance(4)) {
            out += u"/>";
            return;
        }
        out += u'>';
        for (int i = pick(0, 4); i > 0; --i) {
            switch (pick(0, 4)) {
                case 0:
                    element(out, depth + 1);
                    break;
                case 1:
                    out += u"<![CDATA[" + wordsText() + u"]]>";
                    break;
                case 2:
                    out += u"<!--" + wordsText() + u"-->";
                    break;
                default:
                    out += wordsText();
                    break;
            }
        }
        out += u"</" + name + u'>';
    }

    std::mt19937 random_;
};

TEST(DomReader, GivesTheTreesAndErrorsOfTheBuilderItReplaced) {
    TextGenerator generator(20240611);
    int refused = 0;
    for (int i = 0; i < 10000; ++i) {
        const String text = generator.text();
        for (const bool normalise : {true, false}) {
            vorn::DomXmlFormat format;
            format.useEntities = normalise;
            Dom fast;
            Dom reference;
            const DomParseResult got = format.parse(text, fast);
            const DomParseResult expected = referenceParse(text, reference, normalise);
            ASSERT_EQ(got.ok, expected.ok) << vorn::toUtf8(text);
            ASSERT_EQ(got.line, expected.line) << vorn::toUtf8(text);
            ASSERT_EQ(got.column, expected.column) << vorn::toUtf8(text);
            ASSERT_EQ(dump(fast.documentNode()), dump(reference.documentNode())) << vorn::toUtf8(text);
            refused += got.ok ? 0 : 1;
        }
    }
    // Both kinds of text were met.
    EXPECT_GT(refused, 2000);
    EXPECT_LT(refused, 18000);
}

TEST(DomReader, NormalisesLikeTheBuilderItReplaced) {
    TextGenerator generator(7);
    const vorn::DomXmlFormat format;
    for (int i = 0; i < 5000; ++i) {
        const String text = generator.text();
        EXPECT_EQ(format.normalise(text), referenceNormalise(text)) << vorn::toUtf8(text);
    }
}

// A declaration without its "?>" used to swallow the whole document; now it
// is refused where the compact reader refuses it.
TEST(DomReader, RefusesACutOffDeclarationWhereTheCompactReaderDoes) {
    const char* texts[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"\n<root><a>1</a></root>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" <root/>",
        "<?xml version=\"1.0\"",
        "<?xml",
        "<?xml version=\"1.0\" <root>?>",
    };
    for (const char* text : texts) {
        vorn::XmlDoc compact;
        const vorn::XmlDocResult expected = compact.parse(text);
        ASSERT_FALSE(expected.ok) << text;
        vorn::DomXmlFormat format;
        format.throwOnError = false;
        Dom dom;
        std::istringstream bytes(text);
        const DomParseResult got = format.read(dom, bytes);
        EXPECT_FALSE(got.ok) << text;
        EXPECT_EQ(got.line, static_cast<std::int32_t>(expected.line)) << text;
        EXPECT_EQ(got.column, static_cast<std::int32_t>(expected.column)) << text;
        std::istringstream again(text);
        EXPECT_THROW(vorn::XmlTextReader::read(again, dom), vorn::DomXmlException) << text;
    }
    vorn::DomXmlFormat format;
    Dom dom;
    std::istringstream whole("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<root>\xE9</root>");
    ASSERT_TRUE(format.read(dom, whole).ok);
    EXPECT_EQ(dom.contentRoot()->findElement("root")->firstChild()->asText()->text(), String(u"\u00e9"));
}

}  // namespace
