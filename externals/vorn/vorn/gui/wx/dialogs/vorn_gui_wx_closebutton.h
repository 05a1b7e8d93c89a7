#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace vorn::gui::wx {

class Button;

// The borderless cross button that closes a pop-up, size pixels at 96 DPI
// (scaled to parent's), the cross drawn in crossColour.
Button* makeCloseButton(wxWindow* parent, const wxColour& crossColour, const wxSize& size);

}  // namespace vorn::gui::wx
