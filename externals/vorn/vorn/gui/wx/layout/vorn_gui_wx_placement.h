#pragma once

#include <wx/gdicmn.h>

#include <cstddef>
#include <span>

class wxWindow;

namespace vorn::gui::wx {

// The index of the display showing most of the window's rectangle; 0 when
// none shows any of it.
std::size_t displayShowing(std::span<const wxRect> displays, const wxRect& window);

// The position of a window of the given size centred over target within
// clientArea. A target not anchored in the client area by its top-left or
// bottom-right corner, or an empty one, means the whole client area. The
// result is pulled back left and up into the client area, and never above
// or left of it.
wxPoint centredPosition(const wxRect& clientArea, wxRect target, wxSize size);

// Centres window over reference (null: the main display) on the display
// showing reference, keeping its size.
void centreOnWindow(wxWindow& window, wxWindow* reference);

}  // namespace vorn::gui::wx
