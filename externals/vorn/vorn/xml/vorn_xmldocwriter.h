#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_xmldoc.h"

namespace vorn {

// Writes an XmlDoc as UTF-8 text to a stream; a failing stream's exception
// reaches the caller. Stored text is already escaped, so writing
// copies bytes only.
class XmlDocWriter {
public:
    XmlDocWriter(const XmlDoc& doc, TStream& sink, bool declaration, bool pretty, char indentCharacter,
                 std::uint32_t indentCount, std::size_t bufferSize);

    void writeDocument();

private:
    void write(std::string_view bytes);
    void flush();
    void newline();
    void writeIndent() { write(indent_); }
    void indentMore() { indent_.append(indentCount_, indentCharacter_); }
    void indentLess() { indent_.resize(indent_.size() >= indentCount_ ? indent_.size() - indentCount_ : 0); }
    void writeStoredText(XmlDoc::TextRef ref);
    void writeNode(std::uint32_t index);
    void writeElement(std::uint32_t index);

    const XmlDoc& doc_;
    TStream& sink_;
    bool declaration_;
    bool pretty_;
    char indentCharacter_;
    std::uint32_t indentCount_;
    std::string indent_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

}  // namespace vorn
