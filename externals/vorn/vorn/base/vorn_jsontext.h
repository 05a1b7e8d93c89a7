#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

// The body of a JSON string for text, without the quotes: quote and
// backslash escaped, 0x20..0x7F as they are, tab, line feed and carriage
// return as \t \n \r, every other unit (control characters, everything
// from 0x80 up, each half of a surrogate pair) as \u and four upper-case
// hexadecimal digits. The result is plain ASCII.
String escapeJsonString(const String& text);

}  // namespace vorn
