#pragma once

#include <wx/string.h>

#include "vorn/base/vorn_string.h"

namespace vorn::gui::wx {

// Our texts are UTF-16, the toolkit's are wchar_t (UTF-32 here). Surrogate
// pairs become one code point and back; a lone surrogate or a value beyond
// U+10FFFF becomes U+FFFD, since neither side could represent it faithfully.
wxString toWxString(const String& text);
String fromWxString(const wxString& text);

}  // namespace vorn::gui::wx
