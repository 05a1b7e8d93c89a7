#include "vorn/gui/wx/core/vorn_gui_wx_iconsourceico.h"

#include <algorithm>
#include <utility>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"
#include "vorn/gui/wx/drawing/vorn_icoreader.h"

namespace vorn::gui::wx {

namespace {

constexpr int sizeWithoutImages = 16;

std::vector<wxBitmap> bitmapsOf(const std::vector<std::uint8_t>& icoData) {
    std::vector<wxBitmap> bitmaps;
    for (draw::PixelBuffer& image : readIcoImages(icoData)) {
        bitmaps.push_back(toBitmap(image.view()));
    }
    return bitmaps;
}

int widthOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.GetWidth() : 0;
}

}  // namespace

IconSourceIco::IconSourceIco(std::vector<std::uint8_t> icoData, int baseSize)
    : icoData_(std::move(icoData)), baseSize_(baseSize) {
    addBySize(bitmapsOf(icoData_));
}

IconSourceIco::IconSourceIco(std::vector<wxBitmap> bitmaps, int baseSize) : baseSize_(baseSize) {
    addBySize(std::move(bitmaps));
}

void IconSourceIco::addBySize(std::vector<wxBitmap> bitmaps) {
    if (bitmaps.empty()) {
        baseSize_ = sizeWithoutImages;
        return;
    }
    std::stable_sort(bitmaps.begin(), bitmaps.end(),
                     [](const wxBitmap& a, const wxBitmap& b) { return widthOf(a) < widthOf(b); });
    if (baseSize_ < 0) {
        baseSize_ = widthOf(bitmaps.front());
    }
    // Scales are widths in percent of the base size, so it must have a width.
    if (baseSize_ == 0) {
        throw Exception("An icon's base size must be at least one pixel");
    }
    for (wxBitmap& bitmap : bitmaps) {
        const auto scale = static_cast<unsigned>(widthOf(bitmap) * 100 / baseSize_);
        bitmap.SetScaleFactor(scale / 100.0);
        add(bitmap, scale);
    }
}

bool IconSourceIco::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    if (same == nullptr || same->baseSize_ != baseSize_ || same->icoData_ != icoData_) {
        return false;
    }
    return !icoData_.empty() || sameBitmaps(*same);
}

}  // namespace vorn::gui::wx
