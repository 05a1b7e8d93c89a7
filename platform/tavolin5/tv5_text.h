// Text forms of stored values: UTF-8, UTF-16 and the Windows-1252 bytes of
// values that carry no UTF-8 mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv5 {

// The text of a stored value as UTF-8: the bytes up to the first NUL; they are
// UTF-8 when the NUL is followed by 0x03, else Windows-1252.
std::string valueTextUtf8(std::string_view bytes);

// The stored form of a UTF-8 text: its bytes, NUL, 0x03.
std::string markedUtf8(std::string_view utf8);

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace tv5
