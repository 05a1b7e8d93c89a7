#include "vorn/parsers/vorn_parsers_langjsonx.h"

#include <algorithm>
#include <vector>

#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace vorn::parsers::lang_jsonx {

const std::string& symbolName(Symbol symbol) {
    static const std::vector<std::string> names = splitList(
        "Undefined, EndInclude, Comment, IntegerLiteral, DoubleLiteral, StringLiteral, Identifier, OPERATOR_MIN, "
        "BeginObject, EndObject, BeginArray, EndArray, Comma, Colon, OPERATOR_MAX, KEYWORD_MIN, True, False, Null, "
        "KEYWORD_MAX, Key, NumericLiteral, StringLiteralOrNumber, ObjectOrArray, Value, LAST");
    const auto index = static_cast<std::size_t>(symbol);
    return index < names.size() ? names[index] : names.front();
}

bool isIdentifier(std::string_view text) {
    return !text.empty() && isIdentifierStart(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return isIdentifierChar(static_cast<unsigned char>(c)); });
}

Symbol numberKind(std::string_view text) {
    bool fraction = false;
    for (const char c : text) {
        switch (c) {
            case 'x':
            case 'X':
            case 'b':
            case 'B':
            case 'o':
            case 'O':
                return Symbol::IntegerLiteral;
            case '.':
            case 'e':
            case 'E':
                fraction = true;
                break;
            default:
                break;
        }
    }
    return fraction ? Symbol::DoubleLiteral : Symbol::IntegerLiteral;
}

bool isKeyword(std::string_view text) {
    return text == "true" || text == "false" || text == "null";
}

}  // namespace vorn::parsers::lang_jsonx
