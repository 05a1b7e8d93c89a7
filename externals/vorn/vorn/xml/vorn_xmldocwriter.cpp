#include "vorn/xml/vorn_xmldocwriter.h"

#include <algorithm>
#include <cstring>

namespace vorn {

XmlDocWriter::XmlDocWriter(const XmlDoc& doc, TStream& sink, bool declaration, bool pretty, char indentCharacter,
                           std::uint32_t indentCount, std::size_t bufferSize)
    : doc_(doc), sink_(sink), declaration_(declaration), pretty_(pretty), indentCharacter_(indentCharacter),
      indentCount_(indentCount), buffer_(bufferSize) {}

void XmlDocWriter::writeDocument() {
    if (declaration_) {
        write(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)");
        newline();
    }
    for (std::uint32_t child = doc_.firstChild(0); child != 0; child = doc_.nextSibling(child)) {
        writeNode(child);
    }
    flush();
}

void XmlDocWriter::write(std::string_view bytes) {
    if (buffer_.empty()) {
        sink_.write(bytes.data(), bytes.size());
        return;
    }
    while (!bytes.empty()) {
        const std::size_t chunk = std::min(bytes.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, bytes.data(), chunk);
        used_ += chunk;
        bytes.remove_prefix(chunk);
        if (used_ == buffer_.size()) {
            flush();
        }
    }
}

void XmlDocWriter::flush() {
    if (used_ != 0) {
        sink_.write(buffer_.data(), used_);
        used_ = 0;
    }
}

void XmlDocWriter::newline() {
    if (pretty_) {
        write("\n");
    }
}

void XmlDocWriter::writeStoredText(XmlDoc::TextRef ref) {
    const std::string_view view = doc_.referenceView(ref);
    if (!view.empty() || XmlDoc::refLength(ref) == 0) {
        write(view);
        return;
    }
    std::string bytes;
    doc_.appendRawText(ref, bytes);
    write(bytes);
}

void XmlDocWriter::writeElement(std::uint32_t index) {
    writeIndent();
    write("<");
    writeStoredText(doc_.nameRef(index));
    // Long attribute chains are walked without deep recursion.
    std::vector<std::uint32_t> attributes;
    for (std::uint32_t a = doc_.firstAttribute(index); a != 0; a = doc_.nextSibling(a)) {
        attributes.push_back(a);
    }
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        write(" ");
        writeStoredText(doc_.nameRef(*it));
        if ((doc_.node(*it).flags & XmlDoc::FlagNoValue) == 0) {
            write("=\"");
            writeStoredText(doc_.attributeValueRef(*it));
            write("\"");
        }
    }
    const std::uint32_t first = doc_.firstChild(index);
    if (first == 0) {
        write("/>");
    } else if (doc_.nextSibling(first) == 0 && doc_.kind(first) == XmlDoc::KindText) {
        write(">");
        const XmlDoc::TextRef text = doc_.nameRef(first);
        writeStoredText(text);
        if (pretty_ && indentCount_ != 0 && XmlDoc::refLength(text) != 0) {
            const std::string_view last =
                doc_.referenceView(XmlDoc::makeRef(XmlDoc::refPosition(text) + XmlDoc::refLength(text) - 1, 1));
            if (last == "\n") {
                writeIndent();
            }
        }
        write("</");
        writeStoredText(doc_.nameRef(index));
        write(">");
    } else {
        write(">");
        if (pretty_) {
            write("\n");
            indentMore();
        }
        for (std::uint32_t child = first; child != 0; child = doc_.nextSibling(child)) {
            writeNode(child);
        }
        if (pretty_) {
            indentLess();
            writeIndent();
        }
        write("</");
        writeStoredText(doc_.nameRef(index));
        write(">");
    }
    newline();
}

void XmlDocWriter::writeNode(std::uint32_t index) {
    switch (doc_.kind(index)) {
        case XmlDoc::KindElement:
            writeElement(index);
            return;
        case XmlDoc::KindText:
            writeStoredText(doc_.nameRef(index));
            return;
        case XmlDoc::KindCData:
            writeIndent();
            write("<![CDATA[");
            writeStoredText(doc_.nameRef(index));
            write("]]>");
            newline();
            return;
        case XmlDoc::KindComment:
            writeIndent();
            write("<!--");
            writeStoredText(doc_.nameRef(index));
            write("-->");
            newline();
            return;
        default:
            return;
    }
}

}  // namespace vorn
