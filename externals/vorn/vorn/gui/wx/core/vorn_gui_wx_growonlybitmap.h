#pragma once

#include <wx/bitmap.h>

class wxWindow;

namespace vorn::gui::wx {

// A paint buffer whose memory only grows: a smaller request keeps the bitmap
// and only changes the size it reports, so resizing a window back and forth
// does not reallocate.
class GrowOnlyBitmap {
public:
    // Without an owner the bitmap is made in pixels, with one at its DPI.
    explicit GrowOnlyBitmap(wxWindow* owner = nullptr);

    // Makes the bitmap report width x height, growing it when needed (depth
    // as for wxBitmap; 32 adds an alpha channel). Returns whether the size
    // changed, which means the content has to be painted again.
    bool ensureSize(int width, int height, int depth);
    // Makes a new bitmap of the capacity, or the null bitmap for none.
    void recreate(int depth);
    // Forgets the capacity and the bitmap.
    void reset();

    wxBitmap& bitmap() { return bitmap_; }
    wxSize capacity() const { return {capacityWidth_, capacityHeight_}; }

private:
    int capacityWidth_ = 0;
    int capacityHeight_ = 0;
    wxWindow* owner_;
    wxBitmap bitmap_;
};

}  // namespace vorn::gui::wx
