#include "vorn_xmldocreader.h"

#include <array>

#include "vorn_tr.h"

namespace vorn {

namespace {

enum CharClass : std::uint8_t { ClassSpace = 1, ClassNameStart = 2, ClassName = 4 };

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c : {'\t', '\n', '\r', ' '}) {
        classes[static_cast<std::size_t>(c)] = ClassSpace;
    }
    for (int c = 0; c < 128; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        classes[static_cast<std::size_t>(c)] |= (start ? ClassNameStart : 0) | (name ? ClassName : 0);
    }
    return classes;
}

constexpr std::array<std::uint8_t, 256> classes = makeClasses();

inline bool isSpace(unsigned char c) { return (classes[c] & ClassSpace) != 0; }
inline bool isNameStart(unsigned char c) { return (classes[c] & ClassNameStart) != 0; }
inline bool isNameChar(unsigned char c) { return (classes[c] & ClassName) != 0; }

}  // namespace

XmlDocBuilder::XmlDocBuilder(XmlDoc& doc) : doc_(doc) { stack_.push_back(0); }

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

void XmlDocBuilder::endElement(std::uint32_t begin, std::uint32_t end) {
    if (openDepth_ == 0) {
        fail("Too many end tags (%0)", begin, end);
    }
    if (end != begin && !doc_.sameName(stack_[openDepth_], XmlDoc::makeRef(begin, end - begin))) {
        fail("End tag does not match start tag (%0)", begin, end);
    }
    stack_.resize(openDepth_ + 1);
    --openDepth_;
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

void XmlDocBuilder::markValueless() {
    if (attribute_ != 0) {
        doc_.setNodeFlags(attribute_, XmlDoc::FlagNoValue);
    }
}

void XmlDocBuilder::attributeValue(std::uint32_t begin, std::uint32_t end, std::uint8_t flags) {
    if (attribute_ != 0 && (doc_.nodeFlags(attribute_) & XmlDoc::FlagNoValue) == 0) {
        doc_.setAttributeValue(attribute_, XmlDoc::makeRef(begin, end - begin));
        doc_.setNodeFlags(attribute_, flags);
    }
    attribute_ = 0;
}

bool XmlDocBuilder::openElementKeepsSpace() const {
    return (doc_.nodeFlags(stack_[openDepth_]) & XmlDoc::FlagPreserveSpace) != 0;
}

void XmlDocReader::endText(std::uint32_t position) {
    if (nonSpace_ || builder_.openElementKeepsSpace()) {
        builder_.addLeaf(XmlDoc::KindText, mark_, position,
                         static_cast<std::uint8_t>((ampersand_ || whiteSpaceRun_) ? XmlDoc::FlagEscaped : 0));
    }
}

int XmlDocReader::step(std::uint32_t pos, unsigned char c) {
    switch (state_) {
        case 0:
            if (c == '<') {
                state_ = 4;
                returnState_ = 0;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 1:
            if (!isNameStart(c)) {
                return 1;
            }
            state_ = 2;
            return 0;
        case 2:
            if (isSpace(c) || c == '?') {
                state_ = 15;
            } else if (!isNameChar(c)) {
                return 1;
            }
            return 0;
        case 3:
            if (c == '>') {
                state_ = returnState_;
            }
            return 0;
        case 4:
            if (c == '/') {
                state_ = 22;
            } else if (isNameStart(c)) {
                mark_ = pos;
                state_ = 7;
            } else if (c == '?') {
                state_ = 1;
            } else if (c == '!') {
                state_ = 5;
            } else {
                return 1;
            }
            return 0;
        case 5:
            if (c == '-') {
                state_ = 30;
            } else if (c == '[') {
                tail_.clear();
                state_ = 27;
            } else if (isNameStart(c)) {
                mark_ = pos;
                state_ = 6;
            } else {
                return 1;
            }
            return 0;
        case 6:
            if (c == '>') {
                state_ = returnState_;
            }
            return 0;
        case 7:
            if (isNameChar(c)) {
                return 0;
            }
            if (isSpace(c)) {
                builder_.startElement(mark_, pos);
                state_ = 8;
            } else if (c == '/') {
                builder_.startElement(mark_, pos);
                state_ = 21;
            } else if (c == '>') {
                if (++depth_ > maxDepth) {
                    return 1;
                }
                builder_.startElement(mark_, pos);
                state_ = 26;
            } else {
                return 1;
            }
            return 0;
        case 8:
            if (isNameChar(c)) {
                mark_ = pos;
                state_ = 9;
            } else if (c == '/') {
                state_ = 21;
            } else if (c == '>') {
                if (++depth_ > maxDepth) {
                    return 1;
                }
                state_ = 26;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 9:
            if (isNameChar(c)) {
                return 0;
            }
            if (isSpace(c) || c == '=') {
                builder_.startAttribute(mark_, pos);
                state_ = c == '=' ? 11 : 10;
                ampersand_ = whiteSpaceRun_ = false;
                return 0;
            }
            return 1;
        case 10:
            if (c == '=') {
                state_ = 11;
            } else if (!isSpace(c)) {
                // A name without a value; the byte that ended it is looked at
                // again as part of the tag.
                builder_.markValueless();
                builder_.attributeValue(0, 0, 0);
                state_ = 8;
                return step(pos, c);
            }
            return 0;
        case 11:
            if (c == '"' || c == '\'') {
                quote_ = static_cast<char>(c);
                quoted_ = true;
                ampersand_ = false;
                state_ = 13;
            } else if (c == '<' || c == '>') {
                return 1;
            } else if (!isSpace(c)) {
                // An unquoted value starts with this byte.
                quoted_ = false;
                ampersand_ = false;
                state_ = 13;
                return step(pos, c);
            }
            return 0;
        case 13:
            if (quoted_) {
                if (c == static_cast<unsigned char>(quote_)) {
                    builder_.attributeValue(pos, pos, quote_ == '\'' ? XmlDoc::FlagSingleQuoted : 0);
                    state_ = 8;
                    return 0;
                }
                mark_ = pos;
                state_ = 14;
                ampersand_ = c == '&';
                whiteSpaceRun_ = previousWhiteSpace_ = isSpace(c);
                return 0;
            }
            if (c == '"' || c == '&' || c == '\'' || c == '<' || c == '>') {
                return 1;
            }
            mark_ = pos;
            state_ = 14;
            previousWhiteSpace_ = false;
            return 0;
        case 14:
            if (quoted_) {
                if (c == static_cast<unsigned char>(quote_)) {
                    auto flags = static_cast<std::uint8_t>((ampersand_ || whiteSpaceRun_) ? XmlDoc::FlagEscaped : 0);
                    if (quote_ == '\'') {
                        flags |= XmlDoc::FlagSingleQuoted;
                    }
                    builder_.attributeValue(mark_, pos, flags);
                    state_ = 8;
                } else if (c == '&') {
                    ampersand_ = true;
                    previousWhiteSpace_ = false;
                } else if (isSpace(c)) {
                    whiteSpaceRun_ = whiteSpaceRun_ || previousWhiteSpace_;
                    previousWhiteSpace_ = true;
                } else {
                    previousWhiteSpace_ = false;
                }
                return 0;
            }
            if (c == '"' || c == '&' || c == '\'' || c == '<' || c == '>') {
                return 1;
            }
            if (isSpace(c)) {
                builder_.attributeValue(mark_, pos, 0);
                state_ = 8;
            }
            return 0;
        case 15:
            if (isNameChar(c)) {
                state_ = 16;
            } else if (c == '?') {
                state_ = 3;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 16:
            if (isSpace(c)) {
                state_ = 17;
            } else if (c == '=') {
                state_ = 18;
            } else if (!isNameChar(c)) {
                return 1;
            }
            return 0;
        case 17:
            if (c == '=') {
                state_ = 18;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 18:
            if (c == '"' || c == '\'') {
                quote_ = static_cast<char>(c);
                state_ = 19;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 19:
        case 20:
            if (c == static_cast<unsigned char>(quote_)) {
                state_ = 15;
            } else if (c == '<') {
                return 1;
            } else {
                state_ = 20;
            }
            return 0;
        case 21:
            if (c != '>') {
                return 1;
            }
            builder_.endElement(pos, pos);
            state_ = 26;
            return 0;
        case 22:
            if (!isNameStart(c)) {
                return 1;
            }
            mark_ = pos;
            state_ = 23;
            return 0;
        case 23:
            if (isNameChar(c)) {
                return 0;
            }
            if (c == '>' || isSpace(c)) {
                builder_.endElement(mark_, pos);
                --depth_;
                state_ = c == '>' ? 26 : 24;
                return 0;
            }
            return 1;
        case 24:
            if (c == '>') {
                state_ = 26;
            } else if (!isSpace(c)) {
                return 1;
            }
            return 0;
        case 25:
            if (c == '<') {
                endText(pos);
                returnState_ = 26;
                state_ = 4;
            } else if (c == '&') {
                ampersand_ = true;
                previousWhiteSpace_ = false;
                nonSpace_ = true;
            } else if (isSpace(c)) {
                whiteSpaceRun_ = whiteSpaceRun_ || previousWhiteSpace_;
                previousWhiteSpace_ = true;
            } else {
                previousWhiteSpace_ = false;
                nonSpace_ = true;
            }
            return 0;
        case 26:
            if (c == '<') {
                returnState_ = 26;
                state_ = 4;
            } else {
                mark_ = pos;
                state_ = 25;
                ampersand_ = c == '&';
                whiteSpaceRun_ = previousWhiteSpace_ = isSpace(c);
                nonSpace_ = !isSpace(c);
            }
            return 0;
        case 27:
            tail_ += static_cast<char>(c);
            if (tail_ == "CDATA[") {
                tail_.clear();
                state_ = 28;
            } else if (tail_.size() >= 6 || std::string_view("CDATA[").substr(0, tail_.size()) != tail_) {
                return 1;
            }
            return 0;
        case 28:
            mark_ = endMark_ = pos;
            state_ = 29;
            if (c == ']') {
                tail_ += ']';
            }
            return 0;
        case 29:
            if (c != ']' && c != '>') {
                tail_.clear();
                return 0;
            }
            if (tail_.empty()) {
                endMark_ = pos;
            }
            tail_ += static_cast<char>(c);
            if (tail_.size() > 3) {
                tail_.erase(0, 1);
                ++endMark_;
            }
            if (tail_ == "]]>") {
                builder_.addLeaf(XmlDoc::KindCData, mark_, endMark_);
                tail_.clear();
                state_ = returnState_;
            } else if (c == '>') {
                tail_.clear();
            }
            return 0;
        case 30:
            if (c != '-') {
                return 1;
            }
            state_ = 31;
            return 0;
        case 31:
            mark_ = pos;
            if (c == '-') {
                endMark_ = pos;
                state_ = 33;
            } else {
                state_ = 32;
            }
            return 0;
        case 32:
            if (c == '-') {
                endMark_ = pos;
                state_ = 33;
            }
            return 0;
        case 33:
            state_ = c == '-' ? 34 : 32;
            return 0;
        case 34:
            if (c != '>') {
                return 1;
            }
            builder_.addLeaf(XmlDoc::KindComment, mark_, endMark_);
            state_ = returnState_;
            return 0;
        default:
            return 1;
    }
}

std::uint32_t XmlDocReader::run(const char* bytes, std::uint32_t start, std::uint32_t end) {
    // Positions count from the start of the store; bytes from this block's start.
    const auto* block = reinterpret_cast<const unsigned char*>(bytes);
    auto data = [block, start](std::uint32_t at) { return block[at - start]; };
    std::uint32_t pos = start;
    while (pos < end) {
        // Tight loops over the bytes that only stay in their state.
        switch (state_) {
            case 25:
                while (pos < end && data(pos) != '<') {
                    const unsigned char c = data(pos++);
                    if (isSpace(c)) {
                        whiteSpaceRun_ = whiteSpaceRun_ || previousWhiteSpace_;
                        previousWhiteSpace_ = true;
                    } else {
                        ampersand_ = ampersand_ || c == '&';
                        previousWhiteSpace_ = false;
                        nonSpace_ = true;
                    }
                }
                break;
            case 14:
                if (quoted_) {
                    while (pos < end && data(pos) != static_cast<unsigned char>(quote_)) {
                        const unsigned char c = data(pos++);
                        if (isSpace(c)) {
                            whiteSpaceRun_ = whiteSpaceRun_ || previousWhiteSpace_;
                            previousWhiteSpace_ = true;
                        } else {
                            ampersand_ = ampersand_ || c == '&';
                            previousWhiteSpace_ = false;
                        }
                    }
                }
                break;
            case 7:
            case 9:
            case 23:
                while (pos < end && isNameChar(data(pos))) {
                    ++pos;
                }
                break;
            case 32:
                while (pos < end && data(pos) != '-') {
                    ++pos;
                }
                break;
            default:
                break;
        }
        if (pos == end) {
            break;
        }
        if (step(pos, data(pos)) != 0) {
            return pos;
        }
        ++pos;
    }
    return end;
}

}  // namespace vorn
