#include "vorn/gui/wx/core/vorn_gui_wx_canvas.h"

#include "vorn/gui/wx/core/vorn_gui_wx_canvaslayers.h"

#include <wx/dcclient.h>
#include <wx/window.h>

namespace vorn::gui::wx {

namespace {

// Layers are opaque: what shows is the last thing drawn.
constexpr int kLayerDepth = 24;

}  // namespace

bool Canvas::Layer::resize(const wxSize& size) {
    if (!draw) {
        buffer.reset();
        return false;
    }
    return buffer.ensureSize(size.x, size.y, kLayerDepth);
}

bool Canvas::Layer::redrawIfDirty() {
    if (!dirty || !draw || !bitmap().IsOk()) {
        return false;
    }
    draw(bitmap());
    dirty = false;
    return true;
}

void Canvas::attach(wxWindow* window, Draw base, Draw overlay) {
    window_ = window;
    base_.draw = std::move(base);
    overlay_.draw = std::move(overlay);
    // The canvas paints every pixel; the toolkit must not erase under it.
    window_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Bound with the canvas as handler, so the bindings end with it.
    window_->Bind(wxEVT_SIZE, &Canvas::onSize, this);
    window_->Bind(wxEVT_PAINT, &Canvas::onPaint, this);
    window_->Bind(wxEVT_ERASE_BACKGROUND, &Canvas::onEraseBackground, this);
    base_.dirty = true;
    invalidate();
}

void Canvas::invalidate() {
    if (window_ == nullptr) {
        return;
    }
    overlay_.dirty = true;
    dirty_ = wxRect(window_->GetClientSize());
    window_->Refresh();
}

void Canvas::invalidateAll() {
    base_.dirty = true;
    invalidate();
}

void Canvas::render(wxDC& dc, bool useUpdateRegion) {
    if (window_ == nullptr) {
        return;
    }
    const wxSize client = window_->GetClientSize();
    for (Layer* layer : {&base_, &overlay_}) {
        if (layer->resize(client)) {
            layer->dirty = true;
        }
    }
    if (client.x <= 0 || client.y <= 0) {
        return;
    }
    if (base_.draw && !base_.bitmap().IsOk()) {
        dc.Clear();
        return;
    }
    bool fresh = false;
    Layer* shown = &base_;
    if (overlay_.draw) {
        if (base_.draw) {
            fresh = base_.redrawIfDirty();
            if (overlay_.dirty && overlay_.bitmap().IsOk()) {
                const bool whole = dirty_ == wxRect(client);
                // The overlay starts from the current base image under what changed.
                copyBaseToOverlay(base_.bitmap(), overlay_.bitmap(), dirty_);
                fresh = fresh || whole;
                overlay_.redrawIfDirty();
            }
        } else {
            fresh = overlay_.redrawIfDirty();
        }
        shown = &overlay_;
    } else {
        fresh = base_.redrawIfDirty();
    }
    show(dc, shown->bitmap(), useUpdateRegion && !fresh);
    dirty_ = wxRect();
}

void Canvas::show(wxDC& dc, const wxBitmap& bitmap, bool useUpdateRegion) {
    if (!bitmap.IsOk()) {
        dc.Clear();
        return;
    }
    blitLayer(bitmap, dc, useUpdateRegion ? window_->GetUpdateRegion().GetBox() : wxRect(bitmap.GetSize()));
}

void Canvas::onSize(wxSizeEvent& event) {
    invalidateAll();
    event.Skip();
}

void Canvas::onPaint(wxPaintEvent&) {
    wxPaintDC dc(window_);
    render(dc, true);
}

void Canvas::onEraseBackground(wxEraseEvent&) {
    // Consumed: the paint covers every pixel.
}

}  // namespace vorn::gui::wx
