#pragma once

#include <span>

#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"

namespace vorn::testing {

// The table generated from data/resources (see the core CMakeLists).
std::span<const gui::wx::EmbeddedResource> coreTestResources();

// Filling again changes nothing, so every test that needs them may fill.
inline void fillTestResources() {
    gui::wx::fillImageResources(coreTestResources());
}

}  // namespace vorn::testing
