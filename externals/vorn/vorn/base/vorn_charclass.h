#pragma once

namespace vorn {

// Classes of UTF-16 units, the same whatever the process locale.

// White space, including the zero-width space that pasted text carries.
bool isSpace(char16_t c);
bool isZeroWidthSpace(char16_t c);
// The decimal digits '0'..'9' (the only ones `digitValue` reads).
bool isDigit(char16_t c);
bool isPunct(char16_t c);
bool isPrint(char16_t c);
bool isAlpha(char16_t c);
inline int digitValue(char16_t c) {
    return c - u'0';
}

}  // namespace vorn
