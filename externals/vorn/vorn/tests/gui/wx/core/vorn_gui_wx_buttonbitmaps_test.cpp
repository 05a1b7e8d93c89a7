#include "vorn/gui/wx/core/vorn_gui_wx_buttonbitmaps.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <array>
#include <string>
#include <vector>

namespace vorn::gui::wx {
namespace {

using State = wxAnyButton::State;
using Change = ButtonBitmaps::Change;

wxBitmap solid(int side, unsigned char red, unsigned char green, unsigned char blue) {
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), red, green, blue);
    return wxBitmap(image);
}

// The red of the bitmap's first pixel, or -1 for a null bitmap.
int redOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.ConvertToImage().GetRed(0, 0) : -1;
}

// The toolkit assertions raised while the object lives.
class Assertions {
public:
    Assertions() : previous_(wxSetAssertHandler(&Assertions::record)) { seen().clear(); }
    ~Assertions() { wxSetAssertHandler(previous_); }

    static std::vector<std::string>& seen() {
        static std::vector<std::string> assertions;
        return assertions;
    }

private:
    static void record(const wxString&, int, const wxString&, const wxString& condition, const wxString& message) {
        seen().push_back(condition.utf8_string() + ": " + message.utf8_string());
    }

    wxAssertHandler_t previous_;
};

TEST(WxButtonBitmaps, ImageDataComesWithTheFirstBitmapAndGoesWithAnInvalidOne) {
    const wxSize margins(7, 4);
    // Each step sets a bitmap (null: an invalid one) and shows the state bitmaps after it.
    const struct {
        const char* step;
        wxBitmap bitmap;
        State state;
        Change change;
        // Red of Normal, Current, Pressed, Disabled and Focused.
        std::array<int, 5> reds;
        wxSize margins;
    } steps[] = {
        {"first bitmap, set for pressed, is the normal one",
         solid(4, 10, 0, 0),
         wxAnyButton::State_Pressed,
         Change::Created,
         {10, -1, -1, -1, -1},
         margins},
        {"pressed", solid(4, 20, 0, 0), wxAnyButton::State_Pressed, Change::Replaced, {10, -1, 20, -1, -1}, margins},
        {"normal replaced",
         solid(4, 30, 0, 0),
         wxAnyButton::State_Normal,
         Change::Replaced,
         {30, -1, 20, -1, -1},
         margins},
        {"invalid removes everything",
         wxBitmap(),
         wxAnyButton::State_Disabled,
         Change::Removed,
         {-1, -1, -1, -1, -1},
         wxSize(0, 0)},
        {"invalid without data",
         wxBitmap(),
         wxAnyButton::State_Normal,
         Change::Removed,
         {-1, -1, -1, -1, -1},
         wxSize(0, 0)},
        {"created again",
         solid(4, 40, 0, 0),
         wxAnyButton::State_Focused,
         Change::Created,
         {40, -1, -1, -1, -1},
         wxSize(1, 1)},
    };
    ButtonBitmaps bitmaps;
    EXPECT_EQ(bitmaps.data(), nullptr);
    EXPECT_EQ(bitmaps.margins(), wxSize(0, 0));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        EXPECT_EQ(bitmaps.setBitmap(step.bitmap, step.state, step.margins), step.change);
        for (int state = 0; state < wxAnyButton::State_Max; ++state) {
            EXPECT_EQ(redOf(bitmaps.bitmap(static_cast<State>(state))), step.reds.at(state)) << state;
        }
        EXPECT_EQ(bitmaps.margins(), step.margins);
    }
}

TEST(WxButtonBitmaps, MarginsAndPositionNeedABitmapFirst) {
    ButtonBitmaps bitmaps;
    {
        const Assertions assertions;
        bitmaps.setMargins(3, 3);
        bitmaps.setPosition(wxTOP);
        EXPECT_EQ(Assertions::seen(),
                  (std::vector<std::string>(2, "m_customImageData: SetBitmap() must be called first")));
    }
    EXPECT_EQ(bitmaps.margins(), wxSize(0, 0));
    EXPECT_EQ(bitmaps.data(), nullptr);

    bitmaps.setBitmap(solid(4, 1, 2, 3), wxAnyButton::State_Normal, wxSize(5, 6));
    ASSERT_NE(bitmaps.data(), nullptr);
    EXPECT_EQ(bitmaps.data()->position(), wxLEFT);
    bitmaps.setMargins(-3, -3);
    bitmaps.setPosition(wxBOTTOM);
    EXPECT_EQ(bitmaps.margins(), wxSize(-3, -3));
    EXPECT_EQ(bitmaps.data()->position(), wxBOTTOM);

    bitmaps.setBitmap(wxBitmap(), wxAnyButton::State_Normal, wxSize(5, 6));
    EXPECT_EQ(bitmaps.margins(), wxSize(0, 0));
}

TEST(WxButtonBitmaps, MarginsOfNewImageData) {
    EXPECT_EQ(initialBitmapMargins(true, wxSize(7, 15)), wxSize(7, 7));
    EXPECT_EQ(initialBitmapMargins(false, wxSize(7, 15)), wxSize(0, 0));
}

TEST(WxButtonBitmaps, BundleGivesTheBitmapOfTheWindowScale) {
    wxVector<wxBitmap> sizes;
    sizes.push_back(solid(16, 100, 0, 0));
    sizes.push_back(solid(32, 200, 0, 0));
    const wxBitmapBundle bundle = wxBitmapBundle::FromBitmaps(sizes);
    const struct {
        double scale;
        int side;
        int red;
    } cases[] = {{1.0, 16, 100}, {2.0, 32, 200}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.scale);
        const wxBitmap bitmap = bundleBitmapAt(bundle, test.scale);
        EXPECT_EQ(bitmap.GetSize(), wxSize(test.side, test.side));
        EXPECT_EQ(redOf(bitmap), test.red);
    }
    EXPECT_FALSE(bundleBitmapAt(wxBitmapBundle(), 1.0).IsOk());
}

}  // namespace
}  // namespace vorn::gui::wx
