#pragma once

#include "vorn/gui/wx/core/vorn_gui_wx_growonlybitmap.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <functional>

class wxDC;
class wxWindow;

namespace vorn::gui::wx {

// Flicker-free, cached painting of a window in two layers: a base layer and
// an optional overlay drawn on top of a copy of the base. A layer is redrawn
// only when it is dirty; paints copy the cached bitmap to the screen. The
// canvas handles the window's events itself, so they end with it.
class Canvas : public wxEvtHandler {
public:
    // Draws a layer into its bitmap, which already has the window's client
    // size; the canvas does not clear it first.
    using Draw = std::function<void(wxBitmap&)>;

    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Paints window (not owned) from now on. Either delegate may be empty.
    void attach(wxWindow* window, Draw base, Draw overlay);

    // The overlay must be redrawn: repaints the whole window.
    void invalidate();
    // Both layers must be redrawn.
    void invalidateAll();

    // What a paint does, onto dc. The update region is only known inside a
    // paint, so only a paint passes true.
    void render(wxDC& dc, bool useUpdateRegion);

private:
    struct Layer {
        bool dirty = true;
        Draw draw;
        GrowOnlyBitmap buffer;

        // Follows the client size; true when the size the bitmap reports changed.
        bool resize(const wxSize& size);
        // Calls the delegate when dirty; true when it did.
        bool redrawIfDirty();
        wxBitmap& bitmap() { return buffer.bitmap(); }
    };

    void show(wxDC& dc, const wxBitmap& bitmap, bool useUpdateRegion);
    void onSize(wxSizeEvent& event);
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent& event);

    wxWindow* window_ = nullptr;
    Layer base_;
    Layer overlay_;
    wxRect dirty_;
};

}  // namespace vorn::gui::wx
