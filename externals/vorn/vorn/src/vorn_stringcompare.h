#pragma once

#include <string_view>

#include "vorn_string.h"

namespace vorn {

// The unit folded to lower case for comparisons without regard to case
// (ASCII, Latin-1, Greek and Cyrillic capitals).
char16_t foldCase(char16_t unit);

// Compares unit by unit after folding case: negative, 0 or positive.
int compareNoCase(std::u16string_view a, std::u16string_view b);
inline int compareNoCase(const String& a, const String& b) {
    return compareNoCase(a.view(), b.view());
}

struct LessNoCase {
    bool operator()(const String& a, const String& b) const { return compareNoCase(a, b) < 0; }
};

}  // namespace vorn
