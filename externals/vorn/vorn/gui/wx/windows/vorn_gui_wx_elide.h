#pragma once

#include "vorn/base/vorn_string.h"

class wxDC;

namespace vorn::gui::wx {

// Texts shortened to fit a pixel width on dc, ending in the ellipsis
// character U+2026. A negative width gives the empty text; a text of one
// character is never changed.

// A copy of text with U+2026 appended.
String appendEllipsis(const String& text);
// Tries two characters fewer first, then one fewer each step, down to one
// character and the ellipsis.
void elideInPlace(String& text, int maxWidth, wxDC& dc);
// Tries one character fewer first, down to one character and the ellipsis.
String elided(const String& text, int maxWidth, wxDC& dc);
// The toolkit's own elider, cutting at the end.
String elidedByElider(const String& text, int maxWidth, wxDC& dc);

}  // namespace vorn::gui::wx
