#pragma once

#include <string_view>

#include "vorn/base/vorn_string.h"

namespace vorn {

// The markup characters " & ' < >, the control characters other than tab,
// line feed and carriage return, and everything above 127.
bool needsEntity(char16_t c);

// Replaces every character that needs an entity by its named reference, or
// by "&#x" and upper-case hexadecimal when it has no name. Characters listed
// in keep (zero-terminated, may be null) stay as they are.
String escapeEntities(const String& text, const char16_t* keep = nullptr);

// Decodes named and numeric references; unknown or malformed ones stay as
// written.
String unescapeEntities(const String& text);

// As unescapeEntities, also decoding the XML dialect's own "&cr;", "&lf;" and
// "&tab;" in the same pass.
String unescapeXmlEntities(const String& text);

// Appends text with its references decoded to out, the dialect's own as well
// when layoutEntities is set.
void appendUnescaped(std::u16string_view text, bool layoutEntities, String& out);

}  // namespace vorn
