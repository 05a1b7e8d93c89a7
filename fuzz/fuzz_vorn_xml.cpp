// The XML readers over arbitrary bytes: both document models parse, every
// stored value is read, and what parsed is written back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_domxmlformat.h"
#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmldocwriter.h"

namespace {

void readEveryValue(const vorn::XmlDoc& doc) {
    std::string value;
    for (std::uint32_t node = 1; node < doc.nodeCount(); ++node) {
        try {
            doc.text(node, doc.nameRef(node), value);
            if (doc.kind(node) == vorn::XmlDoc::KindAttribute) {
                doc.text(node, doc.attributeValueRef(node), value);
            }
        } catch (const vorn::Exception&) {
            // Malformed references and UTF-8 are reported, not crashed on.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    vorn::XmlDoc doc;
    if (doc.parse(bytes).ok) {
        readEveryValue(doc);
        vorn::TStdStringStream out;
        vorn::XmlDocWriter writer(doc, out, true, true, '\t', 1, 32768);
        writer.writeDocument();
    }

    vorn::Dom dom;
    std::istringstream stream(bytes);
    try {
        vorn::XmlTextReader::read(stream, dom);
        vorn::String text;
        vorn::DomXmlFormat format;
        format.prettyPrint = true;
        format.writeDocumentToString(dom, text);
    } catch (const vorn::Exception&) {
        // Syntax errors and undecodable text are reported as exceptions.
    }
    return 0;
}
