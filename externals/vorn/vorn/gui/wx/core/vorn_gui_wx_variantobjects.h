#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include "vorn/base/vorn_variant.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

// The toolkit kinds of Variant. Bitmaps and icons are never equal to
// anything; fonts compare as the toolkit compares them. None has a JSON form.
Variant variantFromBitmap(const wxBitmap& bitmap);
Variant variantFromFont(const wxFont& font);
Variant variantFromIcon(const Icon& icon);

// The value of the matching kind; for every other kind the null font, the
// null bitmap or the empty icon.
wxFont toFont(const Variant& value);
wxBitmap toBitmap(const Variant& value);
Icon toIcon(const Variant& value);
// The matching kind is written to out (true); otherwise out stays (false).
bool toBitmap(const Variant& value, wxBitmap& out);
bool toIcon(const Variant& value, Icon& out);

}  // namespace vorn::gui::wx
