#include "vorn_parsers_langjsonx.h"

#include <algorithm>

namespace vorn::parsers::lang_jsonx {

bool isIdentifier(std::string_view text) {
    return !text.empty() && isIdentifierStart(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return isIdentifierChar(static_cast<unsigned char>(c)); });
}

bool isKeyword(std::string_view text) {
    return text == "true" || text == "false" || text == "null";
}

}  // namespace vorn::parsers::lang_jsonx
