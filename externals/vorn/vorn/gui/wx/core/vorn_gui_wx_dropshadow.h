#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxDC;

namespace vorn::gui::wx {

// Paints a soft shadow around a rectangle: a blurred dark square rendered
// once into a small bitmap and spread around any rectangle by nine-patch
// stretching. Owners copy painters freely, the rendered bitmap with them.
class DropShadow {
public:
    // Reach of the shadow beyond each edge, also its blur radius; drops the
    // rendered bitmap.
    void setSize(int size);
    int size() const { return size_; }

    // Darkness of the shadow's core, 0 .. 1; set it before the first draw or
    // follow it with invalidate().
    double opacity = 1.0;

    // Drops the rendered bitmap; the next draw renders it again.
    void invalidate() { bitmap_ = wxNullBitmap; }

    // Lays the shadow around rect onto dc, rendering the bitmap first when it
    // is missing; nothing is drawn when there is none (size 0 or less).
    void draw(wxDC& dc, const wxRect& rect);

    // The rendered bitmap, 4 * size pixels square; null until first drawn.
    const wxBitmap& bitmap() const { return bitmap_; }

private:
    int size_ = 0;
    wxBitmap bitmap_;
};

}  // namespace vorn::gui::wx
