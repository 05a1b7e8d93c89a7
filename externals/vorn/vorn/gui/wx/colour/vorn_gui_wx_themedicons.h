#pragma once

#include <wx/gdicmn.h>

#include <memory>
#include <string_view>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcetext.h"

namespace vorn::gui::wx {

// A text icon in the theme's button text colour, told apart by the button
// face. Both are read at every rendering, so a new desktop colour shows at
// the next scale drawn.
std::shared_ptr<IconSourceText> makeThemedTextIconSource(String text, wxSize baseSize, int characterHeight);

// A path icon in the theme's button text colour as it is now.
Icon makePathIcon(std::string_view pathData);

}  // namespace vorn::gui::wx
