#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/parsers/vorn_parsers_langjsonx_lexer.h"

namespace vorn {

// The pull parser of jsonx over a scanner's sources. The caller walks the
// document with accept and expect calls (or step by step with next). A key is
// a string or identifier followed by a colon; commas after values are
// optional, and a trailing comma before "}" or "]" is taken. Errors go to the
// reporter and stop the parser; after an error the scope-closing calls answer
// true and all others false, so readers unwind. A parser without a reporter
// (or set to throw) throws its errors after reporting them.
class JsonParser {
public:
    using Symbol = parsers::lang_jsonx::Symbol;

    JsonParser(parsers::Scanner& scanner, parsers::Reporter* reporter);

    // Reads the first token; every other call needs it first.
    void start();

    bool accept(Symbol symbol);
    bool beginObject();
    bool beginArray();
    bool endObject();
    bool endArray();
    // Consumes a key equal to name (exact bytes), or any key, and its colon.
    bool key(std::string_view name);
    bool anyKey();
    // A value of the symbol (IntegerLiteral, DoubleLiteral, StringLiteral,
    // Identifier, True, False or Null).
    bool acceptValue(Symbol symbol);
    bool acceptNumber();
    bool acceptNull();
    // Any value, or enters an object or array.
    bool acceptAny();
    // A whole value with everything inside it; false when there is none.
    bool skip();

    bool expectValue();
    bool expectKey();
    bool expectBeginObject();
    bool expectBeginArray();
    bool expectEndObject();
    bool expectEndArray();
    bool expectNumber();

    // One step through the document in document order: a value, a key, or
    // the end of a container. False at the end of the document or on an error.
    bool next();

    // Moves to the next token; false when none is available.
    bool advance();
    void reportUnexpected(Symbol symbol, std::string_view text, const parsers::SourceLocation& location);
    void reportExpected(Symbol expected, std::string_view text, const parsers::SourceLocation& location);
    // A syntax error (code 1000) of the reader using the parser.
    void reportSyntaxError(const std::string& message, const parsers::SourceLocation& location);

    bool ok() const { return lexer_.ok(); }
    const parsers::Error& lastError() const { return lexer_.lastError(); }
    void setThrowing(bool throwing) { lexer_.setThrowing(throwing); }

    // The token to be read next, and the last one consumed (kind Key for a
    // key, whose text is then the key).
    Symbol symbol() const { return static_cast<Symbol>(current_.kind); }
    const parsers::Token& current() const { return current_; }
    const parsers::Token& last() const { return last_; }
    std::size_t depth() const { return scopes_.size(); }
    // The current token's location; at the end of input, the end's.
    parsers::SourceLocation location() const;
    parsers::SourceLocation locate(const parsers::SourceView& view) const { return lexer_.locate(view); }

private:
    void requireStarted() const;
    bool shift();
    bool isKey() const;
    bool takeKey();
    bool acceptScalar();
    bool endScope(bool object);
    void afterValue();
    bool unexpected();
    bool expect(bool accepted, Symbol symbol);

    parsers::lang_jsonx::Lexer lexer_;
    bool started_ = false;
    bool currentValid_ = false;
    bool nextValid_ = false;  // the lexer holds the token after the current one
    parsers::Token current_;
    parsers::Token last_;
    std::vector<bool> scopes_;  // true: object
    bool keyPending_ = false;
};

}  // namespace vorn
