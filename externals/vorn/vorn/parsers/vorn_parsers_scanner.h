#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace vorn::parsers {

// Walks one source code point by code point.
class Cursor {
public:
    explicit Cursor(const SourceFilePtr& source);

    // Decodes the next code point; false once the end is reached.
    bool next();
    // False when position lies outside the text (the end included).
    bool seek(Position position);
    // Steps back so that the current code point is decoded again, reporting
    // codePoint in its place meanwhile.
    void unget(char32_t codePoint);
    void skipToEnd() { next_ = end_; }
    bool atEnd() const { return next_ == end_ && codePoint_ == 0; }

    char32_t current() const { return codePoint_; }
    Position mark() const { return mark_; }
    Position position() const { return next_; }
    const SourceFilePtr& source() const { return source_; }

private:
    Position begin_;
    Position end_;
    Position next_;
    char32_t codePoint_ = 0;
    Position mark_ = nullptr;
    SourceFilePtr source_;
};

// Reads the main source and the files it includes through a stack of cursors.
class Scanner {
public:
    // Reported once when an included source is finished.
    static constexpr char32_t endOfInclude = 3;

    Scanner();
    explicit Scanner(std::shared_ptr<SourceFiles> sources);
    explicit Scanner(std::string_view text);

    SourceFilePtr addSource(std::vector<char> bytes, std::string name);
    SourceFilePtr addText(std::string_view text);
    SourceFilePtr addText(std::vector<char> bytes);
    SourceFilePtr addText(const char* first, const char* last, std::string name);

    // Loads and enters a file; returns its load status.
    std::int32_t includeFile(const std::string& utf8Name);
    // As includeFile, with the name resolved against the current source's folder.
    std::int32_t include(const std::string& utf8Name);
    bool isIncluded(const std::string& utf8Name) const;

    bool advance();
    bool seek(Position position);
    void skipToEnd();

    char32_t current() const { return cursors_.back().current(); }
    Position mark() const { return cursors_.back().mark(); }
    bool atEnd() const { return cursors_.back().atEnd(); }
    SourceLocation locate(Position position) const { return sources_->locate(position); }
    SourceLocation locate(const SourceView& view) const { return sources_->locate(view); }
    const SourceFiles& sources() const { return *sources_; }

private:
    std::string resolveAgainstCurrent(const std::string& utf8Name) const;

    std::shared_ptr<SourceFiles> sources_;
    std::vector<Cursor> cursors_;
};

// Include-path rules on narrow UTF-8 names.
bool isUncPath(std::string_view path);
bool hasDrive(std::string_view path);
bool isAbsolutePath(std::string_view path);
std::string directoryOf(std::string_view path);
std::vector<std::string> splitPath(std::string_view path, std::string_view separators = "\\/");
std::string joinPath(const std::vector<std::string>& parts);
std::string resolvePath(std::string_view name, std::string_view baseFolder);

// Character classes shared by the lexers.
bool isSpaceSeparator(char32_t c);
bool isWhiteSpace(char32_t c);
inline bool isAsciiWhiteSpace(char32_t c) {
    return (c >= 9 && c <= 13) || c == 32;
}
inline bool isNewLine(char32_t c) {
    return c == '\r' || c == '\n';
}
inline bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
inline bool isHexDigit(char32_t c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isUnderscore(char32_t c) {
    return c == '_';
}
inline bool isSign(char32_t c) {
    return c == '+' || c == '-';
}
inline bool isByteOrderMark(char32_t c) {
    return c == 0xFEFF;
}
inline bool isNoBreakSpace(char32_t c) {
    return c == 0xA0;
}
bool isOneOf(char32_t c, std::string_view characters);
inline bool isInRange(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

// 0-15 for hexadecimal digits, all bits set for anything else.
std::uint32_t hexValue(char32_t c);
// One UTF-16 unit (U+FFFD above U+FFFF and for surrogates).
char16_t toUcs2(char32_t c);
// The code point below 128, else 255.
inline char toNarrow(char32_t c) {
    return c < 128 ? static_cast<char>(c) : static_cast<char>(255);
}

}  // namespace vorn::parsers
