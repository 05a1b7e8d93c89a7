#include "vorn/parsers/vorn_parsers_sourcefiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <istream>

#include "vorn/base/vorn_tr.h"

namespace vorn::parsers {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The number of continuation bytes a lead byte announces, or -1.
int continuationCount(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 2;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 3;
    }
    return -1;
}

char32_t leadBits(unsigned char lead, int continuations) {
    static constexpr unsigned char masks[] = {0x7F, 0x1F, 0x0F, 0x07};
    return lead & masks[continuations];
}

bool readBytes(std::istream& stream, unsigned char* bytes, std::size_t count) {
    stream.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(stream.gcount()) == count;
}

bool readUtf16Unit(std::istream& stream, bool bigEndian, char32_t& unit) {
    unsigned char b[2];
    if (!readBytes(stream, b, 2)) {
        return false;
    }
    unit = bigEndian ? (char32_t(b[0]) << 8 | b[1]) : (char32_t(b[1]) << 8 | b[0]);
    return true;
}

bool readUtf16(std::istream& stream, bool bigEndian, char32_t& codePoint) {
    char32_t unit = 0;
    if (!readUtf16Unit(stream, bigEndian, unit)) {
        return false;
    }
    if (unit < 0xD800 || unit > 0xDBFF) {
        codePoint = unit;
        return true;
    }
    char32_t low = 0;
    if (readUtf16Unit(stream, bigEndian, low) && low >= 0xDC00 && low <= 0xDFFF) {
        codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    } else {
        codePoint = replacementCharacter;
    }
    return true;
}

bool readUtf32(std::istream& stream, bool bigEndian, char32_t& codePoint) {
    unsigned char b[4];
    if (!readBytes(stream, b, 4)) {
        return false;
    }
    codePoint = bigEndian ? (char32_t(b[0]) << 24 | char32_t(b[1]) << 16 | char32_t(b[2]) << 8 | b[3])
                          : (char32_t(b[3]) << 24 | char32_t(b[2]) << 16 | char32_t(b[1]) << 8 | b[0]);
    return true;
}

enum class Utf8Status { Ok, End, Cut, Broken };

// The one UTF-8 decoder behind the stream and memory forms. next() gives the
// next byte, or -1 at the end; every byte examined is consumed.
template <class NextByte>
Utf8Status decodeUtf8With(NextByte next, char32_t& codePoint) {
    const int first = next();
    if (first < 0) {
        return Utf8Status::End;
    }
    const auto lead = static_cast<unsigned char>(first);
    if (lead < 0x80) {
        codePoint = lead;
        return Utf8Status::Ok;
    }
    const int continuations = continuationCount(lead);
    if (continuations < 0) {
        return Utf8Status::Broken;
    }
    char32_t value = leadBits(lead, continuations);
    for (int i = 0; i < continuations; ++i) {
        const int byte = next();
        if (byte < 0) {
            return Utf8Status::Cut;
        }
        if (!isContinuation(static_cast<unsigned char>(byte))) {
            return Utf8Status::Broken;
        }
        value = (value << 6) | (static_cast<unsigned char>(byte) & 0x3F);
    }
    codePoint = value;
    return Utf8Status::Ok;
}

Utf8Status decodeUtf8In(const char*& position, const char* end, char32_t& codePoint) {
    return decodeUtf8With([&]() { return position < end ? static_cast<unsigned char>(*position++) : -1; }, codePoint);
}

bool readUtf8(std::istream& stream, char32_t& codePoint) {
    const Utf8Status status = decodeUtf8With(
        [&stream]() {
            const int byte = stream.get();
            return byte == std::char_traits<char>::eof() ? -1 : byte;
        },
        codePoint);
    if (status == Utf8Status::Cut || status == Utf8Status::Broken) {
        codePoint = replacementCharacter;
    }
    return status != Utf8Status::End;
}

std::streamoff remainingLength(std::istream& stream) {
    const std::streampos here = stream.tellg();
    if (here == std::streampos(-1)) {
        return 0;
    }
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(here);
    return end - here;
}

}  // namespace

void SourceView::setLast(Position position) {
    if (position < begin_) {
        throw InternalException(tr("SourceView::setLast: invalid range"));
    }
    end_ = position;
}

void SourceFile::buildLineTable() const {
    lineStarts_.clear();
    lineStarts_.push_back(begin());
    for (Position p = begin(); p != end(); ++p) {
        if (*p == '\n') {
            lineStarts_.push_back(p + 1);
        }
    }
}

std::size_t SourceFile::lineOf(Position position) const {
    if (lineStarts_.empty()) {
        buildLineTable();
    }
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return after == lineStarts_.begin() ? 0 : static_cast<std::size_t>(after - lineStarts_.begin() - 1);
}

SourceLocation SourceFile::locate(Position position) const {
    const std::size_t line = lineOf(position);
    const Position lineEnd = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : end();
    const Position clamped = std::min(position, lineEnd);
    SourceLocation location;
    location.name = name_;
    location.offset = position - begin();
    location.line = static_cast<std::int32_t>(line + 1);
    location.column = static_cast<std::int32_t>(1 + (clamped - lineStarts_[line]));
    return location;
}

SourceLocation SourceFile::locate(const SourceView& view) const {
    SourceLocation location = locate(view.begin());
    location.length = view.end() - view.begin();
    return location;
}

SourceFilePtr SourceFiles::add(std::vector<char> text, std::string name) {
    files_.push_back(std::make_shared<SourceFile>(std::move(name), std::move(text)));
    return files_.back();
}

SourceFilePtr SourceFiles::find(const std::string& name) const {
    const auto found =
        std::find_if(files_.begin(), files_.end(), [&name](const SourceFilePtr& file) { return file->name() == name; });
    return found == files_.end() ? nullptr : *found;
}

std::pair<SourceFilePtr, std::int32_t> SourceFiles::load(const std::string& utf8Name) {
    if (SourceFilePtr loaded = find(utf8Name)) {
        return {loaded, ErrorNone};
    }
    std::ifstream stream(std::filesystem::path(toUtf8(utf8ToString(utf8Name))), std::ios::binary);
    if (!stream.is_open()) {
        return {nullptr, ErrorFailedToOpenFile};
    }
    const SourceEncoding encoding = detectSourceEncoding(stream);
    std::vector<char> bytes;
    readSourceBytes(stream, encoding, bytes);
    if (stream.bad()) {
        return {nullptr, ErrorFailedToReadFile};
    }
    return {add(std::move(bytes), utf8Name), ErrorNone};
}

SourceLocation SourceFiles::locate(Position position) const {
    for (const SourceFilePtr& file : files_) {
        if (file->contains(position)) {
            return file->locate(position);
        }
    }
    return {};
}

SourceLocation SourceFiles::locate(const SourceView& view) const {
    SourceLocation location = locate(view.begin());
    if (location.line != 0) {
        location.length = view.end() - view.begin();
    }
    return location;
}

SourceEncoding detectSourceEncoding(std::istream& stream) {
    // A file shorter than a mark is read from its first byte, unmarked.
    std::array<unsigned char, 4> mark{};
    stream.read(reinterpret_cast<char*>(mark.data()), 4);
    const auto got = static_cast<std::size_t>(stream.gcount());
    stream.clear();
    auto starts = [&](std::initializer_list<unsigned char> bytes) {
        return got >= bytes.size() && std::equal(bytes.begin(), bytes.end(), mark.begin());
    };
    auto resume = [&](std::streamoff at) { stream.seekg(at, std::ios::beg); };
    if (starts({0x00, 0x00, 0xFE, 0xFF})) {
        resume(4);
        return SourceEncoding::Utf32BE;
    }
    if (starts({0xFF, 0xFE, 0x00, 0x00})) {
        resume(4);
        return SourceEncoding::Utf32LE;
    }
    if (starts({0xFE, 0xFF})) {
        resume(2);
        return SourceEncoding::Utf16BE;
    }
    if (starts({0xFF, 0xFE})) {
        resume(2);
        return SourceEncoding::Utf16LE;
    }
    if (starts({0xEF, 0xBB, 0xBF})) {
        resume(3);
        return SourceEncoding::Utf8;
    }
    resume(0);
    return SourceEncoding::Latin1;
}

bool readCodePoint(std::istream& stream, SourceEncoding encoding, char32_t& codePoint) {
    switch (encoding) {
        case SourceEncoding::Utf8:
            return readUtf8(stream, codePoint);
        case SourceEncoding::Latin1: {
            const int byte = stream.get();
            codePoint = static_cast<unsigned char>(byte);
            return byte != std::char_traits<char>::eof();
        }
        case SourceEncoding::Utf16LE:
            return readUtf16(stream, false, codePoint);
        case SourceEncoding::Utf16BE:
            return readUtf16(stream, true, codePoint);
        case SourceEncoding::Utf32LE:
            return readUtf32(stream, false, codePoint);
        case SourceEncoding::Utf32BE:
            return readUtf32(stream, true, codePoint);
    }
    return false;
}

int encodeUtf8(char32_t c, char* out) {
    if (c >= 0xD800 && c <= 0xDFFF) {
        throw EncodingException("Can't UTF8 encode a UTF16 surrogate character");
    }
    if (c > 0x10FFFF) {
        throw EncodingException("Can't UTF8 encode codepoints larger than 0x10FFFF");
    }
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void readSourceBytes(std::istream& stream, SourceEncoding encoding, std::vector<char>& bytes) {
    bytes.clear();
    const std::streamoff length = remainingLength(stream);
    if (length <= 0) {
        return;
    }
    if (encoding == SourceEncoding::Utf8) {
        bytes.resize(static_cast<std::size_t>(length));
        stream.read(bytes.data(), static_cast<std::streamsize>(length));
        bytes.resize(static_cast<std::size_t>(stream.gcount()));
        return;
    }
    if (encoding == SourceEncoding::Latin1) {
        bytes.reserve(static_cast<std::size_t>(length));
        std::array<char, 4096> block{};
        while (stream.read(block.data(), block.size()) || stream.gcount() > 0) {
            for (std::streamsize i = 0; i < stream.gcount(); ++i) {
                const auto byte = static_cast<unsigned char>(block[static_cast<std::size_t>(i)]);
                if (byte < 0x80) {
                    bytes.push_back(static_cast<char>(byte));
                } else {
                    bytes.push_back(static_cast<char>(0xC0 | (byte >> 6)));
                    bytes.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
                }
            }
        }
        return;
    }
    std::vector<char> result;
    char32_t codePoint = 0;
    char utf8[4];
    while (readCodePoint(stream, encoding, codePoint) && codePoint != 0) {
        const int count = encodeUtf8(codePoint, utf8);
        result.insert(result.end(), utf8, utf8 + count);
    }
    bytes = std::move(result);
}

char32_t decodeUtf8(const char*& position, const char* end) {
    char32_t codePoint = 0;
    switch (decodeUtf8In(position, end, codePoint)) {
        case Utf8Status::Ok:
            return codePoint;
        case Utf8Status::End:
            return 0;
        default:
            return replacementCharacter;
    }
}

bool decodeUtf8(char32_t& codePoint, const char*& position, const char* end) {
    switch (decodeUtf8In(position, end, codePoint)) {
        case Utf8Status::Ok:
            return true;
        case Utf8Status::End:
            codePoint = 0;
            return true;
        case Utf8Status::Cut:
            return false;
        default:
            codePoint = replacementCharacter;
            return false;
    }
}

String utf8ToString(const std::string& text) {
    String result;
    const char* position = text.data();
    const char* end = position + text.size();
    while (position < end) {
        const char32_t c = decodeUtf8(position, end);
        if (c == 0) {
            break;
        }
        result += (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) ? char16_t(0xFFFD) : static_cast<char16_t>(c);
    }
    return result;
}

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> items;
    std::string item;
    for (const char c : text) {
        if (c == ',') {
            items.push_back(std::move(item));
            item.clear();
        } else if (c != ' ' && !(c >= '\t' && c <= '\r')) {
            item += c;
        }
    }
    if (!item.empty()) {
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace vorn::parsers
