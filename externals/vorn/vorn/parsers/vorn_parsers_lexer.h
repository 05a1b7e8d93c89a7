#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vorn/parsers/vorn_parsers_error.h"
#include "vorn/parsers/vorn_parsers_scanner.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace vorn::parsers {

// A token: its kind (a language's symbol value), the source text it covers
// and, for strings, the decoded text (UTF-8).
struct Token {
    std::int32_t kind = 0;
    SourceView view;
    std::string text;
    bool decoded = false;  // text holds the decoded content (strings)

    // The decoded text of a string, else the source bytes the token covers.
    std::string_view source() const;
};

// The token reader under the system's text languages. It holds the current
// code point (the scanner one ahead), the current and the previous token,
// and the error state: the first error is kept, reading stops, and the error
// goes to the reporter. Without a reporter errors are thrown.
class Lexer {
public:
    Lexer(Scanner& scanner, Reporter* reporter);
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;
    virtual ~Lexer() = default;

    // Moves the current token to the previous one and reads the next; false
    // when no token is left or after an error. The end-of-include mark gives
    // an EndInclude token (kind 1).
    bool nextToken();

    const Token& token() const { return token_; }
    const Token& previous() const { return previous_; }
    Token takeToken() { return std::move(token_); }

    bool ok() const { return ok_; }
    const Error& lastError() const { return lastError_; }
    Reporter* reporter() const { return reporter_; }
    // Whether errors are thrown after they were reported; on when there is
    // no reporter.
    bool throwing() const { return throwing_; }
    void setThrowing(bool throwing) { throwing_ = throwing; }

    SourceLocation locate(const SourceView& view) const { return scanner_.locate(view); }
    SourceLocation location() const { return scanner_.locate(token_.view); }
    // The location right after the last code point read (the end of input
    // once everything was read).
    SourceLocation locateHere() const;

    // Keeps the error, stops reading and hands it to the reporter.
    void handleError(const Error& error);
    // Code 1000 at location; thrown as SyntaxError when throwing.
    void reportSyntaxError(const std::string& message, const SourceLocation& location);

    // The UTF-8 form of a code point; surrogates and values above 0x10FFFF
    // raise EncodingException.
    static void appendUtf8(char32_t codePoint, std::string& text);

    static constexpr std::int32_t endIncludeKind = 1;

protected:
    // Reads one token from the current code point; false at the end of input.
    virtual bool readToken() = 0;

    // Takes the scanner's code point as the current one and moves the scanner
    // on; false only at the end of all input.
    bool advance();
    bool atEnd() const { return current_ == 0 && scanner_.atEnd(); }
    // The code point after the current one.
    char32_t peek() const { return scanner_.current(); }
    // Reads again from position (a code point the lexer passed).
    bool seek(Position position);
    // The token view begins, empty, at the current code point.
    void startToken();
    // The token view ends after the last code point consumed.
    void endToken() { token_.view = SourceView(token_.view.begin(), consumedEnd_); }

    Scanner& scanner_;
    char32_t current_ = 0;
    Position position_ = nullptr;     // of the current code point
    Position end_ = nullptr;          // after the current code point
    Position consumedEnd_ = nullptr;  // after the code point before it
    Token token_;

private:
    Position endOfCodePoint(Position position) const;

    Token previous_;
    Reporter* reporter_;
    bool throwing_;
    bool ok_ = true;
    Error lastError_;
};

}  // namespace vorn::parsers
