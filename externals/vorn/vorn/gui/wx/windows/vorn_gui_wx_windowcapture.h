#pragma once

#include <wx/bitmap.h>

class wxDC;
class wxWindow;

namespace vorn::gui::wx {

// Draws window with its child windows onto target, at target's origin, as
// the window would paint itself on screen (covered or not). False when
// target cannot take the drawing or the window is not realised.
bool renderWindow(wxWindow& window, wxDC& target);
// Captures window into bitmap, made at the window's size (depth -1: the
// screen's).
bool captureWindow(wxWindow& window, wxBitmap& bitmap, int depth);
// Puts the window's image on the clipboard.
bool copyWindowImageToClipboard(wxWindow& window);

}  // namespace vorn::gui::wx
