#include "vorn/json/vorn_jsonparser.h"

#include <stdexcept>

#include "vorn/parsers/vorn_parsers_symbolerror.h"

namespace vorn {

using parsers::lang_jsonx::symbolName;

namespace {

bool isValueSymbol(JsonParser::Symbol symbol) {
    using S = JsonParser::Symbol;
    return symbol == S::IntegerLiteral || symbol == S::DoubleLiteral || symbol == S::StringLiteral ||
           symbol == S::Identifier || symbol == S::True || symbol == S::False || symbol == S::Null;
}

}  // namespace

JsonParser::JsonParser(parsers::Scanner& scanner, parsers::Reporter* reporter) : lexer_(scanner, reporter) {
    lexer_.setSkipComments();
}

void JsonParser::start() {
    started_ = true;
    nextValid_ = lexer_.nextToken();
    shift();
}

parsers::SourceLocation JsonParser::location() const {
    return current_.view.begin() != nullptr ? lexer_.locate(current_.view) : lexer_.locateHere();
}

void JsonParser::requireStarted() const {
    if (!started_) {
        throw std::logic_error("Must call start() on the JSON parser");
    }
}

// The lexer's token becomes the current one and the lexer reads the next.
// The ends of included sources are passed over.
bool JsonParser::shift() {
    current_ = lexer_.takeToken();
    currentValid_ = nextValid_;
    do {
        nextValid_ = lexer_.nextToken();
    } while (nextValid_ && lexer_.token().kind == parsers::Lexer::endIncludeKind);
    return currentValid_;
}

bool JsonParser::advance() {
    last_ = std::move(current_);
    if (!ok()) {
        current_ = parsers::Token();
        currentValid_ = false;
        return false;
    }
    return shift();
}

bool JsonParser::accept(Symbol symbol) {
    requireStarted();
    if (!ok() || !currentValid_ || this->symbol() != symbol) {
        return false;
    }
    advance();
    return true;
}

void JsonParser::afterValue() {
    keyPending_ = false;
    if (!scopes_.empty() && currentValid_ && symbol() == Symbol::Comma) {
        shift();
    }
}

bool JsonParser::beginObject() {
    if (!accept(Symbol::BeginObject)) {
        return false;
    }
    keyPending_ = false;
    scopes_.push_back(true);
    return true;
}

bool JsonParser::beginArray() {
    if (!accept(Symbol::BeginArray)) {
        return false;
    }
    keyPending_ = false;
    scopes_.push_back(false);
    return true;
}

bool JsonParser::endScope(bool object) {
    requireStarted();
    if (!ok()) {
        return true;
    }
    if (scopes_.empty() || scopes_.back() != object) {
        reportSyntaxError(
            object ? "endObject called when not within object scope" : "endArray called when not within array scope",
            location());
        return false;
    }
    if (!accept(object ? Symbol::EndObject : Symbol::EndArray)) {
        return false;
    }
    scopes_.pop_back();
    afterValue();
    return true;
}

bool JsonParser::endObject() {
    return endScope(true);
}

bool JsonParser::endArray() {
    return endScope(false);
}

bool JsonParser::isKey() const {
    requireStarted();
    return ok() && currentValid_ && (symbol() == Symbol::StringLiteral || symbol() == Symbol::Identifier) &&
           nextValid_ && static_cast<Symbol>(lexer_.token().kind) == Symbol::Colon;
}

bool JsonParser::takeKey() {
    advance();
    last_.kind = static_cast<std::int32_t>(Symbol::Key);
    keyPending_ = true;
    shift();  // the colon
    return true;
}

bool JsonParser::key(std::string_view name) {
    return isKey() && current_.source() == name && takeKey();
}

bool JsonParser::anyKey() {
    return isKey() && takeKey();
}

bool JsonParser::acceptValue(Symbol symbol) {
    if (!isValueSymbol(symbol) || !accept(symbol)) {
        return false;
    }
    afterValue();
    return true;
}

bool JsonParser::acceptScalar() {
    requireStarted();
    return ok() && currentValid_ && acceptValue(symbol());
}

bool JsonParser::acceptNumber() {
    return acceptValue(Symbol::IntegerLiteral) || acceptValue(Symbol::DoubleLiteral);
}

bool JsonParser::acceptNull() {
    return acceptValue(Symbol::Null);
}

bool JsonParser::acceptAny() {
    return acceptScalar() || beginObject() || beginArray();
}

bool JsonParser::skip() {
    const std::size_t outer = scopes_.size();
    if (!acceptAny()) {
        return false;
    }
    while (ok() && scopes_.size() > outer) {
        if (!next()) {
            return false;
        }
    }
    return ok();
}

bool JsonParser::expect(bool accepted, Symbol symbol) {
    if (!accepted && ok()) {
        reportExpected(symbol, current_.source(), location());
    }
    return accepted;
}

bool JsonParser::expectValue() {
    return expect(acceptAny(), Symbol::Value);
}

bool JsonParser::expectKey() {
    return expect(anyKey(), Symbol::Key);
}

bool JsonParser::expectBeginObject() {
    return expect(beginObject(), Symbol::BeginObject);
}

bool JsonParser::expectBeginArray() {
    return expect(beginArray(), Symbol::BeginArray);
}

bool JsonParser::expectEndObject() {
    return expect(endObject(), Symbol::EndObject);
}

bool JsonParser::expectEndArray() {
    return expect(endArray(), Symbol::EndArray);
}

bool JsonParser::expectNumber() {
    return expect(acceptNumber(), Symbol::NumericLiteral);
}

bool JsonParser::next() {
    if (!started_) {
        start();
    }
    if (!ok()) {
        return false;
    }
    if (scopes_.empty()) {
        return acceptAny() || unexpected();
    }
    if (scopes_.back()) {
        return (keyPending_ ? acceptAny() : anyKey() || endObject()) || unexpected();
    }
    return acceptAny() || endArray() || unexpected();
}

// Nothing fits the current token: an error, unless the document is done.
bool JsonParser::unexpected() {
    if (!ok()) {
        return false;
    }
    if (currentValid_) {
        reportUnexpected(symbol(), current_.source(), location());
        advance();
    } else if (!scopes_.empty()) {
        reportSyntaxError(
            scopes_.back() ? "Unexpected end of input, expected }" : "Unexpected end of input, expected ]",
            lexer_.locateHere());
    }
    return false;
}

void JsonParser::reportSyntaxError(const std::string& message, const parsers::SourceLocation& location) {
    lexer_.reportSyntaxError(message, location);
}

void JsonParser::reportUnexpected(Symbol symbol, std::string_view text, const parsers::SourceLocation& location) {
    const std::string message = parsers::unexpectedSymbolMessage(symbolName(symbol), text);
    lexer_.handleError(parsers::Error{parsers::ErrorUnexpectedSymbol, location, message});
    if (lexer_.throwing()) {
        throw parsers::UnexpectedSymbolError<Symbol>(location, message, symbol);
    }
}

void JsonParser::reportExpected(Symbol expected, std::string_view text, const parsers::SourceLocation& location) {
    const std::string message = parsers::expectedSymbolMessage(symbolName(expected), symbolName(symbol()), text);
    lexer_.handleError(parsers::Error{parsers::ErrorUnexpectedSymbol, location, message});
    if (lexer_.throwing()) {
        throw parsers::ExpectedSymbolError<Symbol>(location, message, expected, symbol(), std::string(text));
    }
}

}  // namespace vorn
