#pragma once

#include "vorn/app/vorn_helpid.h"
#include "vorn/xml/vorn_dom.h"

namespace vorn {

// Reads one help file into the help table. The file is UTF-8 XML: a root
// "resources" (attribute "translate", true when absent) holding "item"
// elements with an "id" and optional "title", "tip", "status", "help" and
// "context". In the three texts "br" is a line break and other tags are
// dropped; "help" keeps its XML text; "context" is a decimal number.
class HelpXmlReader {
public:
    // Parses and merges everything. Throws Exception for a file too large,
    // malformed XML, a missing "resources" element or an item without id,
    // and BadStringConversion for a context that is no decimal number;
    // items merged before the failure stay.
    HelpXmlReader(HelpIdRegistry& registry, const char* first, const char* last);
    HelpXmlReader(const HelpXmlReader&) = delete;
    HelpXmlReader& operator=(const HelpXmlReader&) = delete;

private:
    enum class Tag { Unknown, Resources, Id, Item, Title, Tip, Status, Help, Context };

    static Tag tagOf(const String& name);
    // Reading translates the texts in the document, so elements are not const.
    DomElement& resourcesElement();
    void readItem(DomElement& item);
    void readField(DomElement& field, Tag tag);

    HelpIdRegistry& registry_;
    Dom dom_;
    HelpIdData entry_;
    bool translate_ = true;
};

}  // namespace vorn
