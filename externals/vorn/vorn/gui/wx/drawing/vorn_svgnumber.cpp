#include "vorn/gui/wx/drawing/vorn_svgnumber.h"

#include <charconv>
#include <cmath>

namespace vorn {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

}  // namespace

bool isSvgBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

SvgNumber readSvgNumber(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && isSign(text[0])) {
        ++at;
    }
    const std::size_t mantissaStart = at;
    at = skipDigits(text, at);
    std::size_t integerDigits = at - mantissaStart;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = skipDigits(text, at + 1);
        fractionDigits = fractionEnd - at - 1;
        at = fractionEnd;
    }
    if (integerDigits + fractionDigits == 0) {
        return {};
    }
    const std::size_t mantissaEnd = at;
    bool exponentPositive = true;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && isSign(text[exponent])) {
            exponentPositive = text[exponent] == '+';
            ++exponent;
        }
        const std::size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent) {
            at = exponentEnd;
        }
    }
    SvgNumber number{0.0, at};
    // from_chars takes no leading '+'.
    const char* first = text.data() + mantissaStart;
    if (std::from_chars(first, text.data() + at, number.value).ec == std::errc::result_out_of_range) {
        const bool integerPartNonZero =
            text.substr(mantissaStart, mantissaEnd - mantissaStart).find_first_not_of("0.") < integerDigits;
        const bool huge = at > mantissaEnd ? exponentPositive : integerPartNonZero;
        number.value = huge ? HUGE_VAL : 0.0;
    }
    if (negative) {
        number.value = -number.value;
    }
    return number;
}

double svgNumberValue(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isSvgBlank(text[at])) {
        ++at;
    }
    return readSvgNumber(text.substr(at)).value;
}

}  // namespace vorn
