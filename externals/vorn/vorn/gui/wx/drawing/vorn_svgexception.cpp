#include "vorn/gui/wx/drawing/vorn_svgexception.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace agg::svg {

exception::exception(const char* format, ...) {
    std::array<char, 4096> buffer{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    message_ = buffer.data();
}

}  // namespace agg::svg
