#pragma once

#include <wx/bitmap.h>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

// The icon theme's picture of files with the extension (without the dot):
// 16 px when small, else 32 px; a null bitmap when the theme has none.
wxBitmap fileTypeBitmap(const String& extension, bool small);

// Both sizes in one icon: the small bitmap at 100 % and the large one at its
// width relative to the small one's; only the large one, at 100 %, without a
// small one; empty when neither exists. The icon has no name.
Icon iconFromSmallAndLarge(const wxBitmap& small, const wxBitmap& large);
Icon iconForExtension(const String& extension);

}  // namespace vorn::gui::wx
