#include "vorn/parsers/vorn_parsers_scanner.h"

#include <algorithm>

namespace vorn::parsers {

Cursor::Cursor(const SourceFilePtr& source)
    : begin_(source->begin()), end_(source->end()), next_(source->begin()), source_(source) {
    next();
}

bool Cursor::next() {
    mark_ = next_;
    codePoint_ = decodeUtf8(next_, end_);
    return !(next_ == end_ && codePoint_ == 0);
}

bool Cursor::seek(Position position) {
    if (position < begin_ || position >= end_) {
        return false;
    }
    next_ = mark_ = position;
    next();
    return true;
}

void Cursor::unget(char32_t codePoint) {
    next_ = mark_;
    codePoint_ = codePoint;
}

Scanner::Scanner() : sources_(std::make_shared<SourceFiles>()) {}

Scanner::Scanner(std::shared_ptr<SourceFiles> sources) : sources_(std::move(sources)) {
    if (sources_->count() != 0) {
        cursors_.emplace_back(sources_->at(0));
    }
}

Scanner::Scanner(std::string_view text) : Scanner() {
    addText(text);
}

SourceFilePtr Scanner::addSource(std::vector<char> bytes, std::string name) {
    SourceFilePtr source = sources_->add(std::move(bytes), std::move(name));
    cursors_.emplace_back(source);
    return source;
}

SourceFilePtr Scanner::addText(std::string_view text) {
    return addText(std::vector<char>(text.begin(), text.end()));
}

SourceFilePtr Scanner::addText(std::vector<char> bytes) {
    return addSource(std::move(bytes), "source" + std::to_string(sources_->count()));
}

SourceFilePtr Scanner::addText(const char* first, const char* last, std::string name) {
    return addSource(std::vector<char>(first, last), std::move(name));
}

std::int32_t Scanner::includeFile(const std::string& utf8Name) {
    auto [source, status] = sources_->load(utf8Name);
    if (source) {
        cursors_.emplace_back(source);
    }
    return status;
}

std::string Scanner::resolveAgainstCurrent(const std::string& utf8Name) const {
    const std::string folder = cursors_.empty() ? std::string() : directoryOf(cursors_.back().source()->name());
    return resolvePath(utf8Name, folder);
}

std::int32_t Scanner::include(const std::string& utf8Name) {
    return includeFile(resolveAgainstCurrent(utf8Name));
}

bool Scanner::isIncluded(const std::string& utf8Name) const {
    return sources_->find(resolveAgainstCurrent(utf8Name)) != nullptr;
}

bool Scanner::advance() {
    if (cursors_.empty()) {
        return false;
    }
    if (cursors_.back().next()) {
        return true;
    }
    if (cursors_.size() == 1) {
        return !cursors_.back().atEnd();
    }
    cursors_.pop_back();
    if (cursors_.size() == 1 && cursors_.back().atEnd()) {
        return false;
    }
    // The includer reports the end of the include once, then decodes again
    // the code point that was current when the include was entered.
    cursors_.back().unget(endOfInclude);
    return true;
}

bool Scanner::seek(Position position) {
    return std::any_of(cursors_.begin(), cursors_.end(), [position](Cursor& cursor) { return cursor.seek(position); });
}

void Scanner::skipToEnd() {
    if (cursors_.empty()) {
        return;
    }
    Cursor first = cursors_.front();
    first.skipToEnd();
    cursors_.clear();
    cursors_.push_back(first);
}

bool isUncPath(std::string_view path) {
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

bool hasDrive(std::string_view path) {
    const auto colon = path.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const auto backslash = path.find('\\');
    return backslash == std::string_view::npos || colon < backslash;
}

bool isAbsolutePath(std::string_view path) {
    return isUncPath(path) || hasDrive(path);
}

std::string directoryOf(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator));
}

std::vector<std::string> splitPath(std::string_view path, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto separator = path.find_first_of(separators, start);
        if (separator == std::string_view::npos) {
            if (start < path.size() || (!path.empty() && start == path.size())) {
                parts.emplace_back(path.substr(start));
            }
            return parts;
        }
        if (separator > start) {
            parts.emplace_back(path.substr(start, separator - start));
        }
        start = separator + 1;
    }
}

std::string joinPath(const std::vector<std::string>& parts) {
    std::string result;
    for (const std::string& part : parts) {
        if (!result.empty()) {
            result += '\\';
        }
        result += part;
    }
    return result;
}

std::string resolvePath(std::string_view name, std::string_view baseFolder) {
    if (isAbsolutePath(name)) {
        return std::string(name);
    }
    std::vector<std::string> parts = splitPath(baseFolder);
    for (std::string& part : splitPath(name)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (parts.size() >= 2) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(std::move(part));
    }
    return joinPath(parts);
}

bool isSpaceSeparator(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool isWhiteSpace(char32_t c) {
    return isAsciiWhiteSpace(c) || c == 0xFEFF || isSpaceSeparator(c);
}

bool isOneOf(char32_t c, std::string_view characters) {
    return c < 128 && characters.find(static_cast<char>(c)) != std::string_view::npos;
}

std::uint32_t hexValue(char32_t c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0xFFFFFFFFu;
}

char16_t toUcs2(char32_t c) {
    return (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) ? char16_t(0xFFFD) : static_cast<char16_t>(c);
}

}  // namespace vorn::parsers
