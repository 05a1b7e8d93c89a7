#pragma once

#include <string>
#include <string_view>

namespace vorn {

// Code pages by their Windows numbers. The ANSI code page is fixed to
// Windows-1252 and the OEM code page to 437, whatever the machine's locale.
enum CodePage : int {
    CodePageAnsi = 0,
    CodePageOem = 1,
    CodePage437 = 437,
    CodePageUtf16LE = 1200,
    CodePage1252 = 1252,
    CodePageLatin1 = 28591,
    CodePageUtf8 = 65001,
};

// The character that stands in for one a single-byte code page cannot hold.
inline constexpr char codePageDefaultChar = '?';

// Narrow bytes in a code page to UTF-16, converted exactly (NULs included).
// Malformed UTF-8 becomes U+FFFD; an unknown code page gives an empty result.
std::u16string multiByteToWide(int codePage, std::string_view bytes);

// UTF-16 to narrow bytes in a code page. Each character a single-byte page
// lacks becomes one codePageDefaultChar (a surrogate pair is one character);
// unpaired surrogates become U+FFFD in UTF-8. An unknown code page gives an
// empty result.
std::string wideToMultiByte(int codePage, std::u16string_view text);

}  // namespace vorn
