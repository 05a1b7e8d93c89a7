#pragma once

#include <cstddef>
#include <string_view>

namespace vorn {

// A decimal number at the start of text: optional sign, digits, a decimal
// point and an exponent, read in the "C" locale whatever the process locale.
struct SvgNumber {
    double value = 0.0;
    std::size_t length = 0;  // bytes read; 0 when no number starts there
};

// The longest prefix of text that forms a number. Values beyond the range of
// a double become infinite, values too small to hold become 0.
SvgNumber readSvgNumber(std::string_view text);

// As a standard decimal conversion does: blanks are skipped first and text
// that is no number reads 0, so units and percent signs are ignored.
double svgNumberValue(std::string_view text);

bool isSvgBlank(char c);

}  // namespace vorn
