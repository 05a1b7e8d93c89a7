#pragma once

#include <wx/bitmap.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn::gui::wx {

// What a bitmap of this size counts against the cache's budget: depth / 8
// bytes per pixel, or 4 when that is 0 or less.
std::uint64_t bitmapCacheBytes(int width, int height, int depth);

// Recently rendered bitmaps under text keys, within a byte budget: the least
// recently used go first. Not synchronised; its owner serialises the calls.
class BitmapCache {
public:
    static constexpr std::uint64_t kDefaultLimit = 0x4000000;

    explicit BitmapCache(std::uint64_t limit = kDefaultLimit) : limit_(limit) {}
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // A private copy of the bitmap under key, which becomes the most recent;
    // the null bitmap for an empty or unknown key.
    wxBitmap lookup(std::string_view key);
    // Keeps a copy of bitmap under key as the most recent entry, replacing
    // what was there, then drops the least recent entries while the total is
    // over the limit (a bitmap larger than the limit goes too).
    // InternalException for an empty key, before anything changes.
    void store(std::string key, const wxBitmap& bitmap);

    std::uint64_t limit() const { return limit_; }
    std::size_t count() const { return order_.size(); }
    std::uint64_t total() const { return total_; }

private:
    struct Entry {
        std::string key;
        wxBitmap bitmap;
        std::uint64_t bytes = 0;
    };
    using Order = std::list<Entry>;

    struct KeyHash {
        std::size_t operator()(std::string_view key) const;
    };

    void makeMostRecent(Order::iterator entry);
    void evict();

    std::uint64_t limit_;
    std::uint64_t total_ = 0;
    // Front is the most recent; list nodes stay put, so the index may point into them.
    Order order_;
    std::unordered_map<std::string_view, Order::iterator, KeyHash> index_;
};

// Moves the requests for key to the back of requests, which a worker serves
// first, keeping their order; a match that is already last stays. Returns
// how many requests are for key. keyOf gives a request's key.
template <class Request, class KeyOf>
std::size_t prioritise(std::list<Request>& requests, std::string_view key, KeyOf keyOf) {
    if (requests.empty()) {
        return 0;
    }
    const auto last = std::prev(requests.end());
    std::size_t matches = 0;
    for (auto request = requests.begin();;) {
        const auto next = std::next(request);
        const bool wasLast = request == last;
        if (keyOf(*request) == key) {
            ++matches;
            requests.splice(requests.end(), requests, request);
        }
        if (wasLast) {
            return matches;
        }
        request = next;
    }
}

}  // namespace vorn::gui::wx
