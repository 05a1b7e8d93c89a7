#include "vorn/gui/wx/core/vorn_gui_wx_bitmapcache.h"

#include "vorn/base/vorn_exception.h"

#include <xxhash.h>

namespace vorn::gui::wx {

namespace {

std::uint64_t bytesOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmapCacheBytes(bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetDepth()) : 0;
}

// A bitmap that shares no image data with anyone else, so drawing into one
// side never shows on the other.
wxBitmap exclusiveCopy(const wxBitmap& bitmap) {
    wxBitmap copy = bitmap;
    if (copy.IsOk()) {
        copy.UnShare();
    }
    return copy;
}

}  // namespace

std::uint64_t bitmapCacheBytes(int width, int height, int depth) {
    const int bytesPerPixel = depth / 8 > 0 ? depth / 8 : 4;
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(bytesPerPixel);
}

std::size_t BitmapCache::KeyHash::operator()(std::string_view key) const {
    return XXH32(key.data(), key.size(), 0);
}

wxBitmap BitmapCache::lookup(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return wxNullBitmap;
    }
    makeMostRecent(found->second);
    return exclusiveCopy(found->second->bitmap);
}

void BitmapCache::store(std::string key, const wxBitmap& bitmap) {
    if (key.empty()) {
        throw InternalException("Invalid cache key");
    }
    wxBitmap kept = exclusiveCopy(bitmap);
    const std::uint64_t bytes = bytesOf(kept);
    const auto found = index_.find(key);
    if (found != index_.end()) {
        Entry& entry = *found->second;
        total_ = total_ - entry.bytes + bytes;
        entry.bitmap = std::move(kept);
        entry.bytes = bytes;
        makeMostRecent(found->second);
    } else {
        order_.push_front({std::move(key), std::move(kept), bytes});
        index_.emplace(order_.front().key, order_.begin());
        total_ += bytes;
    }
    evict();
}

void BitmapCache::makeMostRecent(Order::iterator entry) {
    order_.splice(order_.begin(), order_, entry);
}

void BitmapCache::evict() {
    while (total_ > limit_ && !order_.empty()) {
        const Entry& leastRecent = order_.back();
        total_ -= leastRecent.bytes;
        index_.erase(leastRecent.key);
        order_.pop_back();
    }
}

}  // namespace vorn::gui::wx
