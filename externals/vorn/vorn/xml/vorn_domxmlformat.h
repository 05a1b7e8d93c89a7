#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_dom.h"

namespace vorn {

// The text codec of the object model: options, writer and reader. Text and
// attribute values are escaped with the framework's entity table plus the
// dialect's own "&nbsp;", "&cr;", "&lf;" and "&tab;", and read back through
// white-space normalisation and entity decoding.
class DomXmlFormat {
public:
    int codePage = 65001;
    bool throwOnError = true;
    bool prettyPrint = false;
    bool writeDeclaration = true;
    bool useEntities = true;
    bool normaliseText = true;
    int indentStep = 4;
    bool indentWithTabs = true;

    // Writing.
    void writeDocument(const Dom& dom, std::ostream& bytes);
    void writeDocument(const Dom& dom, TStream& bytes);
    void writeDocumentToString(const Dom& dom, String& out);
    void writeNodeToString(const DomNode& node, String& out);
    void writeChildren(const DomNode& node, String& out);
    String declaration() const;
    static String escape(const String& text, bool escapeLineBreaksAndQuotes, bool escapeTabsAndKeepSpaces);
    static String cdata(const String& text);

    // Reading.
    // Parses UTF-16 text into the content root; syntax errors come back in the result.
    DomParseResult parse(const String& text, Dom& dom) const;
    // Reads the declaration (which may set the code page) and the rest of the
    // stream; throws DomXmlException on a syntax error when throwOnError.
    DomParseResult read(Dom& dom, std::istream& bytes);
    // True when the stream starts with a declaration; it is consumed and its
    // encoding applied. Otherwise the stream is put back.
    bool readDeclaration(std::istream& bytes);
    String normalise(const String& text) const;
    DomParseResult checkText(const String& text) const;

private:
    // The declaration's bytes when the stream starts with one (up to "?>" or
    // the end), else nothing and the stream is put back.
    static std::string takeDeclaration(std::istream& bytes);
    void applyEncoding(const std::string& declaration);
    void writeNode(const DomNode& node, String& out);
    void writeText(const DomText& node, String& out);
    void writeIndent(String& out);
    // The document in the code page, declaration first when asked for.
    std::vector<char> encodeDocument(const Dom& dom);

    int indentColumns_ = 0;
};

// The object model's text options under the name its callers use.
using DomWriteOptions = DomXmlFormat;

// Reads a Dom from a byte stream with the code page its declaration names.
struct XmlTextReader {
    static DomParseResult read(std::istream& bytes, Dom& dom);
    static DomParseResult read(std::istream& bytes, Dom& dom, int codePage);
};

}  // namespace vorn
