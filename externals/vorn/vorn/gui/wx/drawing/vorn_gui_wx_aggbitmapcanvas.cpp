#include "vorn/gui/wx/drawing/vorn_gui_wx_aggbitmapcanvas.h"

#include "draw/fill.h"

namespace vorn::gui::wx {

bool AggBitmapCanvas::attach(const draw::PixelView& view) {
    if (!target.attach(view)) {
        view_ = {};
        pixels = nullptr;
        return false;
    }
    view_ = view;
    pixels = view.lowestAddress();
    return true;
}

void AggBitmapCanvas::clear(draw::Rgba colour) {
    draw::fillRect(view_, view_.bounds(), colour);
}

void AggBitmapCanvas::fillRect(int x1, int y1, int x2, int y2, draw::Rgba colour) {
    draw::fillRect(view_, draw::Rect::fromCorners(x1, y1, x2, y2), colour);
}

void AggBitmapCanvas::blendColumn(int x, draw::Rgba colour) {
    draw::blendColumn(view_, x, colour);
}

}  // namespace vorn::gui::wx
