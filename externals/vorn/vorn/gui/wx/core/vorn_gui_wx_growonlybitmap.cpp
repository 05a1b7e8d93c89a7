#include "vorn/gui/wx/core/vorn_gui_wx_growonlybitmap.h"

#include <wx/window.h>

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

namespace {

constexpr int kAlphaDepth = 32;
constexpr double kDesignDpi = 96;

wxSize reportedSize(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
}

}  // namespace

GrowOnlyBitmap::GrowOnlyBitmap(wxWindow* owner) : owner_(owner) {}

bool GrowOnlyBitmap::ensureSize(int width, int height, int depth) {
    const bool changed = reportedSize(bitmap_) != wxSize(width, height);
    const bool grows = width > capacityWidth_ || height > capacityHeight_;
    capacityWidth_ = std::max(capacityWidth_, width);
    capacityHeight_ = std::max(capacityHeight_, height);
    if (grows) {
        recreate(depth);
    }
    if (changed && bitmap_.IsOk()) {
        // The toolkit offers only these to change the size a bitmap reports
        // without touching its pixels.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        bitmap_.SetWidth(width);
        bitmap_.SetHeight(height);
#pragma GCC diagnostic pop
    }
    return changed;
}

void GrowOnlyBitmap::recreate(int depth) {
    if (capacityWidth_ <= 0 || capacityHeight_ <= 0) {
        bitmap_ = wxNullBitmap;
        return;
    }
    if (owner_ != nullptr) {
        bitmap_.CreateWithDIPSize(capacityWidth_, capacityHeight_, windowDpi(owner_) / kDesignDpi, depth);
    } else {
        bitmap_.Create(capacityWidth_, capacityHeight_, depth);
    }
    if (depth == kAlphaDepth) {
        bitmap_.UseAlpha();
    }
}

void GrowOnlyBitmap::reset() {
    capacityWidth_ = 0;
    capacityHeight_ = 0;
    if (bitmap_.IsOk()) {
        bitmap_ = wxBitmap();
    }
}

}  // namespace vorn::gui::wx
