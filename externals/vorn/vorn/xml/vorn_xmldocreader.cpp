#include "vorn/xml/vorn_xmldocreader.h"

#include "vorn/base/vorn_tr.h"

namespace vorn {

XmlDocBuilder::XmlDocBuilder(XmlDoc& doc) : doc_(doc) {
    stack_.push_back(0);
}

void XmlDocBuilder::fail(const char* message, std::uint32_t begin, std::uint32_t end) {
    XmlDocResult result;
    result.ok = false;
    std::string name;
    doc_.appendRawText(XmlDoc::makeRef(begin, end - begin), name);
    result.message = tr(message).arg(String::fromUtf8(name));
    result.offset = begin;
    failedAt = end;
    throw XmlDocException(result);
}

std::uint32_t XmlDocBuilder::addNode(std::uint8_t kind, std::uint32_t begin, std::uint32_t end) {
    const XmlDoc::TextRef text = XmlDoc::makeRef(begin, end - begin);
    std::uint32_t index = 0;
    if (stack_.size() <= openDepth_ + 1) {
        index = doc_.appendChildWithText(stack_[openDepth_], kind, text);
        stack_.push_back(index);
    } else {
        index = doc_.insertAfter(stack_[openDepth_ + 1], kind);
        doc_.setNodeText(index, text);
        stack_[openDepth_ + 1] = index;
        stack_.resize(openDepth_ + 2);
    }
    ++openDepth_;
    return index;
}

void XmlDocBuilder::startElement(std::uint32_t begin, std::uint32_t end) {
    if (end - begin > 0xFFFF) {
        fail("Name too long (%0)", begin, begin + 64);
    }
    const std::uint32_t index = addNode(XmlDoc::KindElement, begin, end);
    if (doc_.nameEquals(index, "pre")) {
        doc_.setNodeFlags(index, XmlDoc::FlagPreserveSpace);
    }
}

bool XmlDocBuilder::endElement(std::uint32_t begin, std::uint32_t end) {
    if (openDepth_ == 0) {
        fail("Too many end tags (%0)", begin, end);
    }
    if (end != begin && !doc_.sameName(stack_[openDepth_], XmlDoc::makeRef(begin, end - begin))) {
        fail("End tag does not match start tag (%0)", begin, end);
    }
    stack_.resize(openDepth_ + 1);
    --openDepth_;
    return true;
}

void XmlDocBuilder::text(std::uint32_t begin, std::uint32_t end, bool escaped) {
    addLeaf(XmlDoc::KindText, begin, end, escaped ? XmlDoc::FlagEscaped : 0);
}

void XmlDocBuilder::addLeaf(std::uint8_t kind, std::uint32_t begin, std::uint32_t end, std::uint8_t flags) {
    const std::uint32_t index = addNode(kind, begin, end);
    doc_.setNodeFlags(index, flags);
    stack_.resize(openDepth_ + 1);
    --openDepth_;
}

void XmlDocBuilder::startAttribute(std::uint32_t begin, std::uint32_t end) {
    if (end - begin > 0xFFFF) {
        fail("Name too long (%0)", begin, begin + 64);
    }
    attribute_ = doc_.addAttributeNode(stack_[openDepth_]);
    doc_.setNodeText(attribute_, XmlDoc::makeRef(begin, end - begin));
}

void XmlDocBuilder::valueless() {
    if (attribute_ != 0) {
        doc_.setNodeFlags(attribute_, XmlDoc::FlagNoValue);
    }
    attribute_ = 0;
}

void XmlDocBuilder::attributeValue(std::uint32_t begin, std::uint32_t end, bool escaped, bool singleQuoted) {
    if (attribute_ != 0) {
        doc_.setAttributeValue(attribute_, XmlDoc::makeRef(begin, end - begin));
        doc_.setNodeFlags(attribute_, static_cast<std::uint8_t>((escaped ? XmlDoc::FlagEscaped : 0) |
                                                                (singleQuoted ? XmlDoc::FlagSingleQuoted : 0)));
    }
    attribute_ = 0;
}

bool XmlDocBuilder::keepsSpaceText() const {
    return (doc_.nodeFlags(stack_[openDepth_]) & XmlDoc::FlagPreserveSpace) != 0;
}

}  // namespace vorn
