#pragma once

#include <wx/bitmap.h>

#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

namespace vorn::gui::wx {

// A panel that shows one icon centred in its client area, clipped when the
// area is smaller.
class ImageWidget : public Panel {
public:
    ImageWidget(wxWindow* parent, const Icon& icon);

    void setIcon(const Icon& icon);
    const Icon& icon() const { return icon_; }
    const wxBitmap& bitmap() const { return bitmap_; }
    // What a paint does, onto dc.
    void render(wxDC& dc) const;

private:
    // Renders the icon at the window's resolution; its size becomes the
    // minimum size.
    void updateBitmap();
    void onSize(wxSizeEvent& event);
    void onPaint(wxPaintEvent& event) override;

    Icon icon_;
    wxBitmap bitmap_;
};

}  // namespace vorn::gui::wx
