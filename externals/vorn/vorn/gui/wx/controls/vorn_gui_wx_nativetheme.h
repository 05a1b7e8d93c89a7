#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

namespace vorn::gui::wx {

// The size of a tree node's expander as the desktop's theme draws it; 10 x 10
// pixels at the window's resolution when the theme does not say.
wxSize treeExpanderSize(wxWindow* window);

// Draws a tree node's expander the way the desktop does; flags as the
// toolkit's renderer takes them (wxCONTROL_EXPANDED among them).
void drawTreeExpander(wxWindow* window, wxDC& dc, const wxRect& rect, int flags);

}  // namespace vorn::gui::wx
