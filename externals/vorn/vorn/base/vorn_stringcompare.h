#pragma once

#include <string>
#include <string_view>

#include "vorn/base/vorn_string.h"

namespace vorn {

// The unit folded to lower case for comparisons without regard to case
// (ASCII, Latin-1, Greek and Cyrillic capitals).
char16_t foldCase(char16_t unit);

// Compares unit by unit after folding case: negative, 0 or positive.
int compareNoCase(std::u16string_view a, std::u16string_view b);
inline int compareNoCase(const String& a, const String& b) {
    return compareNoCase(a.view(), b.view());
}

// One UTF-16 unit as an int, for code that compares units with int values.
inline int widenCodeUnit(char16_t unit) {
    return unit;
}

// A narrow text with its ASCII capitals lowered; other bytes are kept (the
// classic "C" locale).
std::string toLowerAscii(std::string_view text);
// Equal texts apart from the case of ASCII letters.
bool iequalsAscii(std::string_view text, const char* other);

struct LessNoCase {
    bool operator()(const String& a, const String& b) const { return compareNoCase(a, b) < 0; }
};

}  // namespace vorn
