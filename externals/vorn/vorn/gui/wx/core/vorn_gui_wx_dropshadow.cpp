#include "vorn/gui/wx/core/vorn_gui_wx_dropshadow.h"

#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"

#include "draw/shadow.h"

#include <wx/dcmemory.h>

namespace vorn::gui::wx {

namespace {

wxRect wxRectOf(const draw::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

void DropShadow::setSize(int size) {
    size_ = size;
    invalidate();
}

void DropShadow::draw(wxDC& dc, const wxRect& rect) {
    if (!bitmap_.IsOk()) {
        draw::PixelBuffer tile = draw::renderShadowTile(size_, opacity);
        bitmap_ = toBitmap(tile.view());
    }
    if (!bitmap_.IsOk()) {
        return;
    }
    wxMemoryDC source;
    source.SelectObjectAsSource(bitmap_);
    for (const draw::ShadowPatch& patch : draw::shadowPatches({rect.x, rect.y, rect.width, rect.height}, size_)) {
        const wxRect from = wxRectOf(patch.source);
        const wxRect to = wxRectOf(patch.target);
        dc.StretchBlit(to.GetPosition(), to.GetSize(), &source, from.GetPosition(), from.GetSize(), wxCOPY, false);
    }
}

}  // namespace vorn::gui::wx
