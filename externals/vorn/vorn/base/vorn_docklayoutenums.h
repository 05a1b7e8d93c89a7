#pragma once

#include <cstdint>

#include "vorn/base/vorn_enumnametable.h"

namespace vorn {

// The values a workspace layout stores by name: the state of a docked window
// ("state" and "unhidden"), the orientation of a dock splitter ("split") and
// the attribute flags of a docked window ("attributes", the names of the set
// bits joined by "|"). They wait here for the docking library.
enum class DockedWindowState : std::int32_t { Docked = 0, Dragging = 1, Floating = 2, Hidden = 3, AutoHide = 4 };

enum class DockSplitOrientation : std::int32_t { None = 0, Vertical = 1, Horizontal = 2 };

enum class DockedWindowAttributes : std::uint32_t { None = 0, NonDestructiveClose = 1 };

template <>
void EnumNameTable<DockedWindowState>::fill();
template <>
void EnumNameTable<DockSplitOrientation>::fill();
template <>
void EnumNameTable<DockedWindowAttributes>::fill();

}  // namespace vorn
