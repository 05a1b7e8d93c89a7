#include "vorn/gui/wx/core/vorn_gui_wx_bitmapcache.h"

#include "vorn/base/vorn_exception.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace vorn::gui::wx {
namespace {

TEST(WxBitmapCache, ByteSizes) {
    struct Case {
        int width;
        int height;
        int depth;
        std::uint64_t bytes;
    };
    for (const Case& c :
         {Case{256, 256, 32, 262'144}, Case{5000, 5000, 32, 100'000'000}, Case{10, 10, 24, 300}, Case{10, 10, 0, 400},
          Case{10, 10, 4, 400}, Case{10, 10, -8, 400}, Case{0, 10, 32, 0}, Case{16384, 16384, 32, 1'073'741'824}}) {
        EXPECT_EQ(bitmapCacheBytes(c.width, c.height, c.depth), c.bytes)
            << c.width << "x" << c.height << " at depth " << c.depth;
    }
    // The default budget holds a hundred 256 x 256 thumbnails but not one 5000 x 5000 image.
    EXPECT_EQ(BitmapCache::kDefaultLimit, 67'108'864u);
    EXPECT_LE(100 * bitmapCacheBytes(256, 256, 32), BitmapCache::kDefaultLimit);
    EXPECT_GT(bitmapCacheBytes(5000, 5000, 32), BitmapCache::kDefaultLimit);
}

// 8 x 8 bitmaps at depth 32 count 256 bytes each.
constexpr std::uint64_t kTile = 256;

wxBitmap tile(const wxColour& colour, int side = 8) {
    wxBitmap bitmap(side, side, 32);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

unsigned char redOf(const wxBitmap& bitmap) {
    return bitmap.ConvertToImage().GetRed(0, 0);
}

TEST(WxBitmapCache, LookupGivesAPrivateCopyOfWhatWasStored) {
    BitmapCache cache;
    wxBitmap stored = tile(wxColour(200, 0, 0));
    cache.store("a", stored);
    EXPECT_FALSE(cache.lookup("a").IsSameAs(stored)) << "the cache keeps its own image";
    {
        // Drawing into the caller's bitmap or into a looked-up copy leaves the cached image alone.
        wxMemoryDC dc(stored);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    wxBitmap found = cache.lookup("a");
    ASSERT_TRUE(found.IsOk());
    EXPECT_EQ(redOf(found), 200);
    {
        wxMemoryDC dc(found);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    EXPECT_EQ(redOf(cache.lookup("a")), 200);

    EXPECT_FALSE(cache.lookup("b").IsOk());
    EXPECT_FALSE(cache.lookup("").IsOk());
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.total(), kTile);
}

TEST(WxBitmapCache, AnEmptyKeyIsRefusedAndChangesNothing) {
    BitmapCache cache;
    cache.store("a", tile(*wxRED));
    EXPECT_THROW(cache.store("", tile(*wxGREEN)), InternalException);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.total(), kTile);
}

TEST(WxBitmapCache, StoringUnderAKnownKeyReplacesTheImageAndAdjustsTheTotal) {
    BitmapCache cache;
    cache.store("a", tile(*wxRED));
    cache.store("b", tile(*wxRED));
    cache.store("a", tile(wxColour(10, 0, 0), 16));
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.total(), kTile + 4 * kTile);
    EXPECT_EQ(redOf(cache.lookup("a")), 10);
    cache.store("a", wxNullBitmap);
    EXPECT_EQ(cache.total(), kTile);
    EXPECT_FALSE(cache.lookup("a").IsOk());
}

// Which keys are still stored, in the order asked (lookups make them recent,
// so this is the last thing a test does).
std::vector<std::string> present(BitmapCache& cache, const std::vector<std::string>& keys) {
    std::vector<std::string> found;
    for (const std::string& key : keys) {
        if (cache.lookup(key).IsOk()) {
            found.push_back(key);
        }
    }
    return found;
}

TEST(WxBitmapCache, EvictsTheLeastRecentlyUsedBeyondTheBudget) {
    BitmapCache cache(3 * kTile);
    for (const char* key : {"a", "b", "c"}) {
        cache.store(key, tile(*wxRED));
    }
    EXPECT_EQ(cache.total(), 3 * kTile) << "a total equal to the limit evicts nothing";
    EXPECT_EQ(cache.count(), 3u);

    cache.lookup("a");
    cache.store("d", tile(*wxRED));
    cache.store("c", tile(*wxRED));
    cache.store("e", tile(*wxRED));
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_EQ(cache.total(), 3 * kTile);
    EXPECT_EQ(present(cache, {"a", "b", "c", "d", "e"}), (std::vector<std::string>{"c", "d", "e"}));
}

TEST(WxBitmapCache, AnImageLargerThanTheBudgetEvictsEverythingAndItself) {
    BitmapCache cache(3 * kTile);
    cache.store("a", tile(*wxRED));
    cache.store("b", tile(*wxRED));
    cache.store("big", tile(*wxRED, 16));
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.total(), 0u);
    cache.store("a", tile(*wxRED));
    EXPECT_EQ(present(cache, {"a", "big"}), std::vector<std::string>{"a"});
}

struct Request {
    std::string key;
    int id;
};

std::vector<int> idsOf(const std::list<Request>& requests) {
    std::vector<int> ids;
    for (const Request& request : requests) {
        ids.push_back(request.id);
    }
    return ids;
}

TEST(WxBitmapCache, PrioritiseMovesAKeysRequestsToTheBackInOrder) {
    struct Case {
        std::vector<std::string> keys;
        std::string key;
        std::size_t matches;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {{"x", "k", "y", "k", "z"}, "k", 2, {0, 2, 4, 1, 3}},
        {{"x", "y", "k"}, "k", 1, {0, 1, 2}},
        {{"k", "k", "k"}, "k", 3, {0, 1, 2}},
        {{"k", "x", "k"}, "k", 2, {1, 0, 2}},
        {{"x", "y"}, "k", 0, {0, 1}},
        {{"ka", "k"}, "k", 1, {0, 1}},
        {{}, "k", 0, {}},
    };
    for (const Case& c : cases) {
        std::list<Request> requests;
        for (const std::string& key : c.keys) {
            requests.push_back({key, static_cast<int>(requests.size())});
        }
        const Request* first = requests.empty() ? nullptr : &requests.front();
        EXPECT_EQ(prioritise(requests, c.key, [](const Request& r) -> const std::string& { return r.key; }), c.matches);
        EXPECT_EQ(idsOf(requests), c.order) << c.keys.size() << " requests, key " << c.key;
        if (first != nullptr) {
            // Requests are moved, never copied.
            EXPECT_EQ(&*std::find_if(requests.begin(), requests.end(), [](const Request& r) { return r.id == 0; }),
                      first);
        }
    }
}

}  // namespace
}  // namespace vorn::gui::wx
