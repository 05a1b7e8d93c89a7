#pragma once

#include <string_view>

#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"

namespace vorn {

// A resource the running program carries (at scale 100, or the nearest
// above), or null. Throws InternalException "App pointer invalid" when no
// application exists.
const gui::wx::ImageResourceVariant* findResource(std::string_view type, std::string_view name);

}  // namespace vorn
