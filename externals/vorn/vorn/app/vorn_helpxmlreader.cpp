#include "vorn/app/vorn_helpxmlreader.h"

#include <string_view>
#include <utility>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

// The text of a title, tip or status: text nodes in order, "br" as a line
// break, other elements by their text. The document's nesting is bounded, so
// the recursion is too.
void appendText(const DomComposite& node, String& out) {
    for (const auto& child : node.children()) {
        if (const DomText* text = child->asText()) {
            out += text->text();
        } else if (const DomElement* element = child->asElement()) {
            if (element->name().view() == u"br") {
                out += u'\n';
            } else {
                appendText(*element, out);
            }
        }
    }
}

String collectText(const DomComposite& node) {
    String text;
    appendText(node, text);
    return text;
}

void translateDirectTexts(DomElement& element) {
    for (auto& child : element.children()) {
        if (DomText* text = child->asText()) {
            text->setText(tr(text->text()));
        }
    }
}

}  // namespace

HelpXmlReader::Tag HelpXmlReader::tagOf(const String& name) {
    static constexpr std::pair<std::u16string_view, Tag> tags[] = {
        {u"resources", Tag::Resources}, {u"id", Tag::Id},           {u"item", Tag::Item},
        {u"title", Tag::Title},         {u"tip", Tag::Tip},         {u"status", Tag::Status},
        {u"help", Tag::Help},           {u"context", Tag::Context},
    };
    for (const auto& [tagName, tag] : tags) {
        if (name.view() == tagName) {
            return tag;
        }
    }
    return Tag::Unknown;
}

HelpXmlReader::HelpXmlReader(HelpIdRegistry& registry, const char* first, const char* last) : registry_(registry) {
    const auto size = static_cast<std::size_t>(last - first);
    if (size > HelpIdRegistry::maxFileSize) {
        throw Exception(tr("Failed to parse help xml: file too large"));
    }
    std::string_view bytes(first, size);
    // Editors write a byte-order mark at the start of UTF-8 files.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    const DomParseResult parsed = dom_.parse(String::fromUtf8(bytes));
    if (!parsed.ok) {
        throw Exception(tr("Failed to parse help xml line %0 col %1").arg(parsed.line).arg(parsed.column));
    }
    DomElement& resources = resourcesElement();
    bool hasTranslate = false;
    const String& translate = resources.attribute(String(u"translate"), &hasTranslate);
    translate_ = !hasTranslate || stringToBool(translate);
    for (const auto& child : resources.children()) {
        DomElement* element = child->asElement();
        if (element != nullptr && tagOf(element->name()) == Tag::Item) {
            readItem(*element);
        }
    }
}

DomElement& HelpXmlReader::resourcesElement() {
    for (const auto& child : dom_.contentRoot()->children()) {
        DomElement* element = child->asElement();
        if (element != nullptr && tagOf(element->name()) == Tag::Resources) {
            return *element;
        }
    }
    throw Exception(tr("Failed to parse help xml: resources section not found"));
}

void HelpXmlReader::readItem(DomElement& item) {
    entry_ = HelpIdData();
    bool hasId = false;
    const String& id = item.attribute(String(u"id"), &hasId);
    if (!hasId) {
        throw Exception(tr("Help system parse error: <item> is missing id attibute"));
    }
    entry_.id = toUtf8(id);
    for (const auto& child : item.children()) {
        if (DomElement* field = child->asElement()) {
            readField(*field, tagOf(field->name()));
        }
    }
    registry_.merge(entry_.id, entry_);
}

void HelpXmlReader::readField(DomElement& field, Tag tag) {
    if (tag == Tag::Unknown) {
        return;
    }
    if (translate_) {
        translateDirectTexts(field);
    }
    switch (tag) {
        case Tag::Title:
            entry_.title = collectText(field);
            break;
        case Tag::Tip:
            entry_.tip = collectText(field);
            break;
        case Tag::Status:
            entry_.status = collectText(field);
            break;
        case Tag::Help:
            Dom::nodeToString(field, entry_.help);
            break;
        case Tag::Context:
            // A number beyond the signed range wraps to a negative one, which
            // means "no context".
            entry_.context = static_cast<std::int32_t>(stringToUInt32(collectText(field), nullptr, 10));
            break;
        default:
            break;
    }
}

}  // namespace vorn
