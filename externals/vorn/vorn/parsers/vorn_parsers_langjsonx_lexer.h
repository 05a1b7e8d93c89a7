#pragma once

#include "vorn/parsers/vorn_parsers_langjsonx.h"
#include "vorn/parsers/vorn_parsers_lexer.h"

namespace vorn::parsers::lang_jsonx {

// The token reader of jsonx: JSON with "#", "//" and "/* */" comments,
// identifiers as keys and values, strings in double or single quotes or
// backticks (backtick strings may span lines), and integers in hexadecimal,
// binary and octal forms. Comments are tokens until setSkipComments.
class Lexer : public parsers::Lexer {
public:
    Lexer(Scanner& scanner, Reporter* reporter);

    void setSkipComments(bool skip = true) { skipComments_ = skip; }
    Symbol symbol() const { return static_cast<Symbol>(token().kind); }
    // Whether the last comment was a line comment (else a block comment).
    bool lineComment() const { return lineComment_; }

protected:
    bool readToken() override;

private:
    bool skipWhiteSpace();
    bool readComment();
    void readLineComment();
    void readIdentifier();
    void readNumber();
    void readString();
    void readEscape();
    void readOperator();
    void syntaxError(const std::string& message);

    bool skipComments_ = false;
    bool lineComment_ = false;
};

}  // namespace vorn::parsers::lang_jsonx
