#pragma once

#include <wx/bitmap.h>

namespace vorn::gui::wx {

// A 32-bit copy of source at its size and scale; pixels of a source without
// alpha come out opaque.
wxBitmap makeAlphaBitmap(const wxBitmap& source);

}  // namespace vorn::gui::wx
