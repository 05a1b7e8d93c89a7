#include "vorn/base/vorn_charclass.h"

#include <locale.h>
#include <wctype.h>

namespace vorn {

namespace {

// The Unicode classes of the C library, from a locale of our own so that
// the user's locale never changes them.
locale_t unicodeClasses() {
    static const locale_t locale = [] {
        const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        return utf8 ? utf8 : newlocale(LC_CTYPE_MASK, "C", locale_t{});
    }();
    return locale;
}

}  // namespace

bool isSpace(char16_t c) {
    switch (c) {
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0x200B:
            return true;
        default:
            return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A);
    }
}

bool isZeroWidthSpace(char16_t c) {
    return c == 0x200B;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isPunct(char16_t c) {
    return iswpunct_l(c, unicodeClasses()) != 0;
}

bool isPrint(char16_t c) {
    return iswprint_l(c, unicodeClasses()) != 0;
}

bool isAlpha(char16_t c) {
    return iswalpha_l(c, unicodeClasses()) != 0;
}

}  // namespace vorn
