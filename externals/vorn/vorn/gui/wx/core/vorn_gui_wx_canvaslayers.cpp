#include "vorn/gui/wx/core/vorn_gui_wx_canvaslayers.h"

#include <wx/dcmemory.h>

namespace vorn::gui::wx {

namespace {

wxRect insideOf(const wxBitmap& bitmap, const wxRect& rect) {
    return bitmap.IsOk() ? rect.Intersect(wxRect(bitmap.GetSize())) : wxRect();
}

void blit(const wxBitmap& from, wxDC& to, const wxRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    wxMemoryDC source;
    source.SelectObjectAsSource(from);
    to.Blit(rect.GetPosition(), rect.GetSize(), &source, rect.GetPosition(), wxCOPY, false);
}

}  // namespace

void blitLayer(const wxBitmap& layer, wxDC& target, const wxRect& rect) {
    blit(layer, target, insideOf(layer, rect));
}

void copyBaseToOverlay(const wxBitmap& base, wxBitmap& overlay, const wxRect& rect) {
    const wxRect part = insideOf(overlay, insideOf(base, rect));
    if (part.IsEmpty()) {
        return;
    }
    wxMemoryDC target(overlay);
    blit(base, target, part);
}

}  // namespace vorn::gui::wx
