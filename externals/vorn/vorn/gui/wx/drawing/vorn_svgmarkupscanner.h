#pragma once

#include <string_view>

namespace vorn {

// Receives what the markup scanner finds, as slices of the scanned text:
// nothing is copied and no entity is decoded.
class SvgMarkupReader {
public:
    virtual ~SvgMarkupReader() = default;

    virtual void beginElement(std::string_view name) = 0;
    // A new attribute of the current start tag, with an empty value until
    // attributeValue follows.
    virtual void attributeName(std::string_view name) = 0;
    // The value of the attribute named last, without its quotes.
    virtual void attributeValue(std::string_view value) = 0;
    // An end tag; an empty name ends the element just opened (the "/>" form).
    virtual void endElement(std::string_view name) = 0;
    // Character content between tags; content of only blanks is not reported.
    virtual void text(std::string_view content) = 0;
    virtual void cdata(std::string_view content) = 0;
    // The end of a comment.
    virtual void flush() = 0;
};

// Walks the markup of an icon file once, byte by byte, and reports to reader.
// It accepts the XML that icon files use (a declaration, comments, document
// type declarations, elements with quoted attributes, text and CDATA) and
// stops quietly at the first byte it does not accept; what was reported
// before stays in effect.
void scanSvgMarkup(SvgMarkupReader& reader, std::string_view text);

}  // namespace vorn
