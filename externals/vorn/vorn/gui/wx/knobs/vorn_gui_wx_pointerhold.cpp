#include "vorn/gui/wx/knobs/vorn_gui_wx_pointerhold.h"

#include <wx/image.h>
#include <wx/window.h>

namespace vorn::gui::wx {

const wxCursor& blankCursor() {
    static const wxCursor cursor = [] {
        wxImage image(1, 1);
        image.SetRGB(0, 0, 0, 0, 0);
        image.SetMaskColour(0, 0, 0);
        return wxCursor(image);
    }();
    return cursor;
}

void PointerHold::begin(const wxPoint& start) {
    start_ = start;
    active_ = true;
    window_->SetCursor(blankCursor());
    window_->CaptureMouse();
}

void PointerHold::warpBack() {
    window_->WarpPointer(start_.x, start_.y);
}

void PointerHold::end(const wxCursor& restored) {
    if (!active_) {
        return;
    }
    active_ = false;
    window_->SetCursor(restored);
    warpBack();
    if (window_->HasCapture()) {
        window_->ReleaseMouse();
    }
}

}  // namespace vorn::gui::wx
