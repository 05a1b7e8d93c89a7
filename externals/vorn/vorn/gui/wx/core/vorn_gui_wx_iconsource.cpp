#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

#include <wx/image.h>

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

IconSource::IconSource(std::string name) : name_(std::move(name)) {}

IconSource::~IconSource() = default;

wxBitmap IconSource::getBitmap(wxWindow* window) const {
    return bitmap(dpiScalePercent(window));
}

wxSize IconSource::size(unsigned percent) const {
    const wxBitmap rendered = bitmap(percent);
    return rendered.IsOk() ? rendered.GetSize() : wxSize(0, 0);
}

IconSourceScaled::IconSourceScaled(const wxBitmap& bitmap, unsigned scalePercent, std::string name)
    : IconSource(std::move(name)), source_(bitmap), scalePercent_(scalePercent) {}

wxBitmap IconSourceScaled::bitmap(unsigned percent) const {
    return last_.get(percent, [&] { return rescaleBitmap(source_, scalePercent_, percent); });
}

IconSourceFixed::IconSourceFixed(const wxBitmap& bitmap) : bitmap_(bitmap) {}

wxBitmap IconSourceFixed::bitmap(unsigned /*percent*/) const {
    return bitmap_;
}

IconSourceBitmaps::IconSourceBitmaps(std::string name) : IconSource(std::move(name)) {}

void IconSourceBitmaps::add(const wxBitmap& bitmap, unsigned percent) {
    const auto at = std::lower_bound(bitmaps_.begin(), bitmaps_.end(), percent,
                                     [](const auto& entry, unsigned scale) { return entry.first < scale; });
    if (at != bitmaps_.end() && at->first == percent) {
        at->second = bitmap;
    } else {
        bitmaps_.emplace(at, percent, bitmap);
    }
}

wxBitmap IconSourceBitmaps::bitmap(unsigned percent) const {
    if (bitmaps_.empty()) {
        return {};
    }
    auto best =
        std::find_if(bitmaps_.begin(), bitmaps_.end(), [percent](const auto& entry) { return entry.first >= percent; });
    if (best == bitmaps_.end()) {
        best = std::prev(bitmaps_.end());
    }
    return rescaleBitmap(best->second, best->first, percent);
}

void ensureImageHandlers() {
    static const bool once = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    (void)once;
}

wxBitmap rescaleBitmap(const wxBitmap& bitmap, unsigned fromPercent, unsigned toPercent) {
    if (!bitmap.IsOk() || fromPercent == toPercent || fromPercent == 0 || toPercent == 0) {
        return bitmap;
    }
    const auto scaled = [&](int length) { return std::max(1, static_cast<int>(length * toPercent / fromPercent)); };
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(scaled(image.GetWidth()), scaled(image.GetHeight()), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

}  // namespace vorn::gui::wx
