#include "vorn/parsers/vorn_parsers_symbolerror.h"

namespace vorn::parsers {

std::string unexpectedSymbolMessage(std::string_view found, std::string_view text) {
    std::string message = "Unexpected symbol: ";
    message += found;
    message += " \"";
    message += text;
    message += "\".";
    return message;
}

std::string expectedSymbolMessage(std::string_view expected, std::string_view found, std::string_view text) {
    std::string message = text.empty() ? std::string() : unexpectedSymbolMessage(found, text) + " ";
    message += "Expected ";
    message += expected;
    return message;
}

}  // namespace vorn::parsers
