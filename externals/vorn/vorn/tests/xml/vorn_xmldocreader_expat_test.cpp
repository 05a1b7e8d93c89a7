// The reader against Expat on generated documents: the same element tree and
// text on well-formed ones, a refusal from both on broken ones.
#include <gtest/gtest.h>

#include <expat.h>

#include <random>
#include <string>
#include <vector>

#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_domxmlformat.h"
#include "vorn/xml/vorn_xmldoc.h"

namespace {

// Generated documents use only XML's own entities, no raw carriage returns,
// no white-space runs in text or values, and white space for layout only
// between markup, so that both readers must agree exactly.
class DocumentGenerator {
public:
    explicit DocumentGenerator(std::uint32_t seed) : random_(seed) {}

    std::string document() {
        std::string out;
        if (chance(2)) {
            out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        }
        element(out, 0);
        rootEnd_ = out.size();
        return out;
    }

    std::size_t rootStartEnd() const { return rootStartEnd_; }

private:
    bool chance(int outOf) { return std::uniform_int_distribution<int>(1, outOf)(random_) == 1; }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string name() {
        static const char* names[] = {"a", "item", "x-y", "n.m", "_u", "ns:el", "B2", "data"};
        return names[pick(0, 7)];
    }

    // Words after the first may be white space written as references; a text
    // of those alone would be white space to Expat but not to a raw reader.
    std::string word(bool first = false) {
        static const char* words[] = {"alpha", "b",        "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "&amp;", "&lt;tag&gt;",
                                      "&#65;", "&#x263A;", "&#x1F600;",         "&quot;&apos;", "1.5",   "&#xA;",
                                      "&#x9;"};
        return words[pick(0, first ? 10 : 12)];
    }

    std::string words() {
        std::string out = word(true);
        for (int i = pick(0, 4); i > 0; --i) {
            out += ' ';
            out += word();
        }
        return out;
    }

    void layout(std::string& out) {
        static const char* spaces[] = {"", "\n", "\n  ", " ", "\t"};
        out += spaces[pick(0, 4)];
    }

    void element(std::string& out, int depth) {
        const std::string tag = name();
        out += "<" + tag;
        std::vector<std::string> used;
        for (int i = pick(0, 3); i > 0; --i) {
            std::string attribute = "at" + std::to_string(pick(0, 5));
            if (std::find(used.begin(), used.end(), attribute) != used.end()) {
                continue;
            }
            used.push_back(attribute);
            const char quote = chance(3) ? '\'' : '"';
            out += " " + attribute + "=" + quote + (chance(5) ? std::string() : words()) + quote;
        }
        if (depth > 0 && chance(4)) {
            out += "/>";
            return;
        }
        out += ">";
        if (depth == 0) {
            rootStartEnd_ = out.size();
        }
        // The object model joins a CDATA section to one right before it (the
        // writer's split form), so two never stand side by side here.
        bool lastWasText = false;
        bool lastWasCData = false;
        for (int i = pick(0, depth < 5 ? 5 : 0); i > 0; --i) {
            int kind = pick(0, 4);
            if (kind == 1 && lastWasCData) {
                kind = 3;
            }
            lastWasCData = kind == 1;
            if (kind == 0 && !lastWasText) {
                out += words();
                lastWasText = true;
                continue;
            }
            // Layout white space never touches text.
            if (!lastWasText) {
                layout(out);
            }
            lastWasText = false;
            if (kind == 1) {
                out += "<![CDATA[" + std::string(chance(2) ? "" : "raw <b> & ] > ]] text\n") + "]]>";
            } else if (kind == 2) {
                out += "<!--" + std::string(chance(2) ? "" : " note - with <markup> ") + "-->";
            } else {
                element(out, depth + 1);
            }
        }
        if (!lastWasText) {
            layout(out);
        }
        out += "</" + tag + ">";
    }

    std::mt19937 random_;
    std::size_t rootStartEnd_ = 0;
    std::size_t rootEnd_ = 0;
};

// A canonical form of a tree: E(name;attr=value;)[children] T"text" C"cdata" M"comment".
struct ExpatTree {
    std::string out;
    std::string text;
    bool inCData = false;

    void flushText() {
        bool allSpace = true;
        for (char c : text) {
            allSpace = allSpace && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
        }
        if (!text.empty() && (!allSpace || inCData)) {
            out += (inCData ? "C\"" : "T\"") + text + "\"";
        }
        text.clear();
    }

    static std::string read(const std::string& document, bool& ok) {
        ExpatTree tree;
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, &tree);
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char* name, const XML_Char** attributes) {
                auto* self = static_cast<ExpatTree*>(data);
                self->flushText();
                self->out += std::string("E(") + name + ";";
                for (int i = 0; attributes[i]; i += 2) {
                    self->out += std::string(attributes[i]) + "=" + attributes[i + 1] + ";";
                }
                self->out += ")[";
            },
            [](void* data, const XML_Char*) {
                auto* self = static_cast<ExpatTree*>(data);
                self->flushText();
                self->out += "]";
            });
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
            static_cast<ExpatTree*>(data)->text.append(s, static_cast<std::size_t>(length));
        });
        XML_SetCdataSectionHandler(
            parser,
            [](void* data) {
                auto* self = static_cast<ExpatTree*>(data);
                self->flushText();
                self->inCData = true;
            },
            [](void* data) {
                auto* self = static_cast<ExpatTree*>(data);
                self->out += "C\"" + self->text + "\"";
                self->text.clear();
                self->inCData = false;
            });
        XML_SetCommentHandler(parser, [](void* data, const XML_Char* comment) {
            auto* self = static_cast<ExpatTree*>(data);
            self->flushText();
            self->out += std::string("M\"") + comment + "\"";
        });
        ok = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        return tree.out;
    }
};

void dumpXmlDoc(const vorn::XmlDoc& doc, std::uint32_t node, std::string& out) {
    for (std::uint32_t child = doc.firstChild(node); child != 0; child = doc.nextSibling(child)) {
        std::string value;
        switch (doc.kind(child)) {
            case vorn::XmlDoc::KindElement: {
                doc.appendRawText(doc.nameRef(child), value);
                out += "E(" + value + ";";
                std::vector<std::uint32_t> attributes;
                for (std::uint32_t a = doc.firstAttribute(child); a != 0; a = doc.nextSibling(a)) {
                    attributes.insert(attributes.begin(), a);
                }
                for (std::uint32_t a : attributes) {
                    std::string name;
                    doc.appendRawText(doc.nameRef(a), name);
                    doc.text(a, doc.attributeValueRef(a), value);
                    out += name + "=" + value + ";";
                }
                out += ")[";
                dumpXmlDoc(doc, child, out);
                out += "]";
                break;
            }
            case vorn::XmlDoc::KindText:
                doc.text(child, doc.nameRef(child), value);
                out += "T\"" + value + "\"";
                break;
            case vorn::XmlDoc::KindCData:
                doc.text(child, doc.nameRef(child), value);
                out += "C\"" + value + "\"";
                break;
            case vorn::XmlDoc::KindComment:
                doc.text(child, doc.nameRef(child), value);
                out += "M\"" + value + "\"";
                break;
            default:
                break;
        }
    }
}

void dumpDom(const vorn::DomNode& node, std::string& out) {
    const vorn::DomComposite* composite = node.asComposite();
    for (const auto& child : composite->children()) {
        if (const vorn::DomElement* element = child->asElement()) {
            out += "E(" + vorn::toUtf8(element->name()) + ";";
            for (const auto& [name, value] : element->attributes()) {
                out += vorn::toUtf8(name) + "=" + vorn::toUtf8(value) + ";";
            }
            out += ")[";
            dumpDom(*element, out);
            out += "]";
        } else if (const vorn::DomText* text = child->asText()) {
            out += "T\"" + vorn::toUtf8(text->text()) + "\"";
        } else if (const vorn::DomCDATA* section = child->asCDATA()) {
            out += "C\"" + vorn::toUtf8(section->text()) + "\"";
        } else if (const vorn::DomComment* comment = child->asComment()) {
            out += "M\"" + vorn::toUtf8(comment->text()) + "\"";
        }
    }
}

}  // namespace

TEST(XmlReaderAgainstExpat, WellFormedDocumentsGiveTheSameTree) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        DocumentGenerator generator(seed);
        const std::string document = generator.document();
        bool expatOk = false;
        const std::string expected = ExpatTree::read(document, expatOk);
        ASSERT_TRUE(expatOk) << document;

        vorn::XmlDoc doc;
        ASSERT_TRUE(doc.parse(document).ok) << document;
        std::string ours;
        dumpXmlDoc(doc, 0, ours);
        EXPECT_EQ(ours, expected) << document;

        vorn::Dom dom;
        ASSERT_TRUE(dom.parse(vorn::String::fromUtf8(document)).ok) << document;
        std::string model;
        dumpDom(*dom.contentRoot(), model);
        EXPECT_EQ(model, expected) << document;
    }
}

TEST(XmlReaderAgainstExpat, BrokenDocumentsAreRefusedByBoth) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        DocumentGenerator generator(seed);
        const std::string document = generator.document();
        std::mt19937 random(seed);
        std::vector<std::string> broken;
        // Cut inside the root element.
        const std::size_t cut =
            std::uniform_int_distribution<std::size_t>(generator.rootStartEnd(), document.size() - 1)(random);
        broken.push_back(document.substr(0, cut));
        // A stray "<>" at the start of the root's content.
        broken.push_back(document.substr(0, generator.rootStartEnd()) + "<>" +
                         document.substr(generator.rootStartEnd()));
        // The root's end tag renamed.
        const std::size_t endTag = document.rfind("</");
        broken.push_back(document.substr(0, endTag) + "</zz>");
        for (const std::string& text : broken) {
            bool expatOk = true;
            ExpatTree::read(text, expatOk);
            EXPECT_FALSE(expatOk) << text;
            vorn::XmlDoc doc;
            EXPECT_FALSE(doc.parse(text).ok) << text;
        }
    }
}
