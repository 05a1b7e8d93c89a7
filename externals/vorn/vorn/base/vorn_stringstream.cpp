#include "vorn/base/vorn_stringstream.h"

#include <locale>

namespace vorn {

StringStreamBuf::int_type StringStreamBuf::overflow(int_type ch) {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        target_.appendCodePoint(static_cast<char32_t>(traits_type::to_char_type(ch)));
    }
    return traits_type::not_eof(ch);
}

std::streamsize StringStreamBuf::xsputn(const char_type* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        target_.appendCodePoint(static_cast<char32_t>(text[i]));
    }
    return count;
}

StringStream::StringStream(String& target) : std::wostream(nullptr), buffer_(target) {
    rdbuf(&buffer_);
    imbue(std::locale::classic());
}

}  // namespace vorn
