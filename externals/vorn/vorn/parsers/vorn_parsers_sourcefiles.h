#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/parsers/vorn_parsers_error.h"

namespace vorn::parsers {

// A position is a pointer to a byte of a loaded source's text. The texts of
// different sources never overlap, so a position names its source.
using Position = const char*;

// Begin and end of a piece of source text.
class SourceView {
public:
    SourceView() = default;
    SourceView(Position begin, Position end) : begin_(begin), end_(end) {}
    Position begin() const { return begin_; }
    Position end() const { return end_; }
    // Throws InternalException when position lies before the begin.
    void setLast(Position position);

private:
    Position begin_ = nullptr;
    Position end_ = nullptr;
};

class SourceFile : public std::enable_shared_from_this<SourceFile> {
public:
    SourceFile(std::string name, std::vector<char> text) : name_(std::move(name)), text_(std::move(text)) {}

    const std::string& name() const { return name_; }
    Position begin() const { return text_.data(); }
    Position end() const { return text_.data() + text_.size(); }
    std::size_t size() const { return text_.size(); }

    void buildLineTable() const;
    // The start of the line holding position (built on first use).
    std::size_t lineOf(Position position) const;
    SourceLocation locate(Position position) const;
    SourceLocation locate(const SourceView& view) const;
    bool contains(Position position) const { return position >= begin() && position < end(); }

private:
    std::string name_;
    std::vector<char> text_;
    mutable std::vector<Position> lineStarts_;
};

using SourceFilePtr = std::shared_ptr<SourceFile>;

class SourceFiles {
public:
    std::size_t count() const { return files_.size(); }
    const SourceFilePtr& at(std::size_t index) const { return files_[index]; }
    SourceFilePtr add(std::vector<char> text, std::string name);
    SourceFilePtr find(const std::string& name) const;
    // A source and a status: 0, ErrorFailedToOpenFile or ErrorFailedToReadFile.
    std::pair<SourceFilePtr, std::int32_t> load(const std::string& utf8Name);
    SourceLocation locate(Position position) const;
    SourceLocation locate(const SourceView& view) const;

private:
    std::vector<SourceFilePtr> files_;
};

// The encodings a source file may arrive in.
enum class SourceEncoding { Utf8, Latin1, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// Picks the encoding from the byte-order mark and leaves the stream after it.
SourceEncoding detectSourceEncoding(std::istream& stream);

// One code point from the stream; false at its end.
bool readCodePoint(std::istream& stream, SourceEncoding encoding, char32_t& codePoint);

// The rest of the stream as UTF-8 bytes. Throws EncodingException for code
// points UTF-8 cannot carry.
void readSourceBytes(std::istream& stream, SourceEncoding encoding, std::vector<char>& bytes);

// The UTF-8 bytes of one code point into out (room for 4); returns the count.
// Surrogates and code points above 0x10FFFF raise EncodingException.
int encodeUtf8(char32_t codePoint, char* out);

// The scanner's decoder: the next code point, 0 at the end, U+FFFD for a
// broken sequence (the bytes examined are consumed).
char32_t decodeUtf8(const char*& position, const char* end);

// The XML reader's decoder: false for a sequence cut off by the end (code
// point left unset) and for a broken one (U+FFFD). Overlong forms and
// surrogates pass.
bool decodeUtf8(char32_t& codePoint, const char*& position, const char* end);

// One UTF-16 unit per code point; above U+FFFF and surrogates give U+FFFD.
// Stops at a code point 0.
String utf8ToString(const std::string& text);

// Splits a comma-separated list, leaving out all ASCII white space. An empty
// item between commas is kept, one after the last comma is not.
std::vector<std::string> splitList(std::string_view text);

}  // namespace vorn::parsers
