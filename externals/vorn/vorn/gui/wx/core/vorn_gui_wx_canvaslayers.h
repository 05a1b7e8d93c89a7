#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace vorn::gui::wx {

// The pixel copies a two-layer canvas rests on. Both copy rect to the same
// position of the target; the part of rect outside the bitmaps is left out.

// Copies rect of a layer's bitmap onto target.
void blitLayer(const wxBitmap& layer, wxDC& target, const wxRect& rect);

// Copies rect of the base layer's bitmap into the overlay's, so that the
// overlay's drawing starts from the current base image.
void copyBaseToOverlay(const wxBitmap& base, wxBitmap& overlay, const wxRect& rect);

}  // namespace vorn::gui::wx
