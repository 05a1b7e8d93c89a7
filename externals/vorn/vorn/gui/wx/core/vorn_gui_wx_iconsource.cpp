#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_hex.h"
#include "vorn/crypto/vorn_sha1.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

namespace {

void addNumber(Sha1& sha, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    sha.update(bytes, sizeof bytes);
}

// Size, colours and alpha: two bitmaps of equal digest look the same.
void addPixels(Sha1& sha, const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        addNumber(sha, 0);
        return;
    }
    const wxImage image = bitmap.ConvertToImage();
    const auto pixels = static_cast<std::uint64_t>(image.GetWidth()) * static_cast<std::uint64_t>(image.GetHeight());
    addNumber(sha, static_cast<std::uint32_t>(image.GetWidth()));
    addNumber(sha, static_cast<std::uint32_t>(image.GetHeight()));
    sha.update(image.GetData(), pixels * 3);
    if (image.HasAlpha()) {
        sha.update(image.GetAlpha(), pixels);
    }
}

}  // namespace

IconSource::IconSource(std::string name) : name_(std::move(name)) {}

IconSource::~IconSource() = default;

std::string IconSource::name() const {
    return name_;
}

wxBitmap IconSource::scaledInside(wxSize size) const {
    return fitBitmapInside(bitmap(nativeScale()), size);
}

wxBitmap IconSource::getBitmap(wxWindow* window) const {
    return bitmap(dpiScalePercent(window));
}

wxSize IconSource::size(unsigned percent) const {
    const wxBitmap rendered = bitmap(percent);
    return rendered.IsOk() ? rendered.GetSize() : wxSize(0, 0);
}

bool equalSources(const std::shared_ptr<IconSource>& a, const std::shared_ptr<IconSource>& b) {
    return a == b || (a && b && a->equals(*b));
}

const std::string& PixelDigest::get(const std::vector<std::pair<unsigned, wxBitmap>>& entries) const {
    if (hex_.empty()) {
        Sha1 sha;
        for (const auto& [scale, bitmap] : entries) {
            if (scale != 0) {
                addNumber(sha, scale);
            }
            addPixels(sha, bitmap);
        }
        std::uint8_t digest[Sha1::digestSize];
        sha.final(digest);
        hex_ = toHexLowerString(digest, sizeof digest);
    }
    return hex_;
}

IconSourceScaled::IconSourceScaled(const wxBitmap& bitmap, unsigned scalePercent, std::string name)
    : IconSource(std::move(name)), source_(bitmap), scalePercent_(scalePercent) {}

wxBitmap IconSourceScaled::bitmap(unsigned percent) const {
    if (percent == scalePercent_) {
        return source_;
    }
    return last_.get(percent, [&] { return rescaleBitmap(source_, scalePercent_, percent); });
}

wxBitmap IconSourceScaled::scaledInside(wxSize size) const {
    return fitBitmapInside(source_, size);
}

bool IconSourceScaled::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->scalePercent_ == scalePercent_ &&
           same->digest_.get({{0, same->source_}}) == digest_.get({{0, source_}});
}

IconSourceFixed::IconSourceFixed(const wxBitmap& bitmap) : bitmap_(bitmap) {}

wxBitmap IconSourceFixed::bitmap(unsigned /*percent*/) const {
    return bitmap_;
}

wxBitmap IconSourceFixed::scaledInside(wxSize /*size*/) const {
    return bitmap_;
}

bool IconSourceFixed::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->digest_.get({{0, same->bitmap_}}) == digest_.get({{0, bitmap_}});
}

IconSourceBitmaps::IconSourceBitmaps(std::string name) : IconSource(std::move(name)) {}

void IconSourceBitmaps::add(const wxBitmap& bitmap, unsigned percent) {
    last_.clear();
    const auto at = std::upper_bound(bitmaps_.begin(), bitmaps_.end(), percent,
                                     [](unsigned scale, const auto& entry) { return scale < entry.first; });
    if (at != bitmaps_.begin() && std::prev(at)->first == percent) {
        std::prev(at)->second = bitmap;
    } else {
        bitmaps_.emplace(at, percent, bitmap);
    }
}

wxBitmap IconSourceBitmaps::bitmap(unsigned percent) const {
    if (bitmaps_.empty()) {
        return {};
    }
    const auto exact =
        std::find_if(bitmaps_.begin(), bitmaps_.end(), [percent](const auto& entry) { return entry.first == percent; });
    if (exact != bitmaps_.end()) {
        return exact->second;
    }
    // Downscaling from the largest is the common case and keeps detail.
    const auto& [largestScale, largest] = bitmaps_.back();
    return last_.get(percent, [&] { return rescaleBitmap(largest, largestScale, percent); });
}

wxBitmap IconSourceBitmaps::scaledInside(wxSize /*size*/) const {
    throw Exception("IconSourceBitmaps::scaledInside not implemented");
}

unsigned IconSourceBitmaps::nativeScale() const {
    return bitmaps_.empty() ? 100 : std::max(100U, bitmaps_.back().first);
}

bool IconSourceBitmaps::sameBitmaps(const IconSourceBitmaps& other) const {
    return other.bitmaps_.size() == bitmaps_.size() && other.digest_.get(other.bitmaps_) == digest_.get(bitmaps_);
}

bool IconSourceBitmaps::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && sameBitmaps(*same);
}

IconColour fixedIconColour(const wxColour& colour) {
    return [colour] { return colour; };
}

void ensureImageHandlers() {
    static const bool once = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    (void)once;
}

wxBitmap rescaleBitmap(const wxBitmap& bitmap, unsigned fromPercent, unsigned toPercent) {
    if (!bitmap.IsOk() || fromPercent == 0 || toPercent == 0) {
        return bitmap;
    }
    const auto scaled = [&](int length) {
        return std::max(1, static_cast<int>(static_cast<long long>(length) * toPercent / fromPercent));
    };
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(scaled(image.GetWidth()), scaled(image.GetHeight()), wxIMAGE_QUALITY_HIGH);
    wxBitmap result(image);
    result.SetScaleFactor(toPercent / 100.0);
    return result;
}

wxBitmap fitBitmapInside(const wxBitmap& bitmap, wxSize size) {
    if (!bitmap.IsOk()) {
        return {};
    }
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    const int longest = std::max(width, height);
    const double fit =
        std::min(static_cast<double>(size.GetWidth()) / width, static_cast<double>(size.GetHeight()) / height);
    const int target = static_cast<int>(fit * longest);
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(std::max(1, width * target / longest), std::max(1, height * target / longest), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

}  // namespace vorn::gui::wx
