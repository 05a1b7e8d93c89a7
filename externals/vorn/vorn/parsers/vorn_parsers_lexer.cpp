#include "vorn/parsers/vorn_parsers_lexer.h"

namespace vorn::parsers {

std::string_view Token::source() const {
    if (decoded || view.begin() == nullptr) {
        return text;
    }
    return std::string_view(view.begin(), static_cast<std::size_t>(view.end() - view.begin()));
}

Lexer::Lexer(Scanner& scanner, Reporter* reporter)
    : scanner_(scanner), reporter_(reporter), throwing_(reporter == nullptr) {
    advance();
}

bool Lexer::advance() {
    consumedEnd_ = end_;
    current_ = scanner_.current();
    position_ = scanner_.mark();
    scanner_.advance();
    // The scanner's next code point follows the current one, except where an
    // included source ended: then it lies in the including source.
    end_ = scanner_.current() == Scanner::endOfInclude ? endOfCodePoint(position_) : scanner_.mark();
    return !atEnd();
}

Position Lexer::endOfCodePoint(Position position) const {
    const SourceFiles& sources = scanner_.sources();
    for (std::size_t i = 0; i < sources.count(); ++i) {
        const SourceFilePtr& source = sources.at(i);
        if (source->contains(position)) {
            decodeUtf8(position, source->end());
            break;
        }
    }
    return position;
}

bool Lexer::seek(Position position) {
    if (!scanner_.seek(position)) {
        return false;
    }
    advance();
    return true;
}

SourceLocation Lexer::locateHere() const {
    SourceLocation location = scanner_.locate(position_);
    if (location.line != 0 || position_ == nullptr) {
        return location;
    }
    // The end of a text lies outside it: one step after its last byte.
    location = scanner_.locate(position_ - 1);
    if (location.line == 0) {
        return location;
    }
    ++location.offset;
    if (position_[-1] == '\n') {
        ++location.line;
        location.column = 1;
    } else {
        ++location.column;
    }
    location.length = 0;
    return location;
}

void Lexer::startToken() {
    token_.view = SourceView(position_, position_);
}

bool Lexer::nextToken() {
    previous_ = std::move(token_);
    token_ = Token();
    if (!ok_) {
        return false;
    }
    if (current_ == 0 && !advance()) {
        return false;
    }
    if (current_ == Scanner::endOfInclude) {
        token_.kind = endIncludeKind;
        startToken();
        advance();
        return true;
    }
    return readToken();
}

void Lexer::handleError(const Error& error) {
    ok_ = false;
    lastError_ = error;
    scanner_.skipToEnd();
    if (reporter_ != nullptr) {
        reporter_->report(error);
    }
}

void Lexer::reportSyntaxError(const std::string& message, const SourceLocation& location) {
    handleError(Error{ErrorSyntax, location, message});
    if (throwing_) {
        throw SyntaxError(location, message);
    }
}

void Lexer::appendUtf8(char32_t codePoint, std::string& text) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    char bytes[4];
    const int count = encodeUtf8(codePoint, bytes);
    text.append(bytes, static_cast<std::size_t>(count));
}

}  // namespace vorn::parsers
