#include "vorn/gui/wx/core/vorn_gui_wx_growonlybitmap.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace vorn::gui::wx {
namespace {

struct Request {
    wxSize size;
    bool changed;
    bool sameBitmap;
    wxSize capacity;
};

// Runs the requests in order; the bitmap always reports the size asked for.
void expectSequence(GrowOnlyBitmap& buffer, std::initializer_list<Request> requests, int depth) {
    for (const Request& r : requests) {
        SCOPED_TRACE(::testing::Message() << r.size.x << "x" << r.size.y);
        const wxObjectRefData* before = buffer.bitmap().GetRefData();
        EXPECT_EQ(buffer.ensureSize(r.size.x, r.size.y, depth), r.changed);
        // Only keeping is checked: a new bitmap may get the old one's freed address.
        if (r.sameBitmap) {
            EXPECT_EQ(buffer.bitmap().GetRefData(), before);
        }
        EXPECT_EQ(buffer.capacity(), r.capacity);
        ASSERT_TRUE(buffer.bitmap().IsOk());
        EXPECT_EQ(buffer.bitmap().GetSize(), r.size);
    }
}

TEST(WxGrowOnlyBitmap, GrowsOnlyAndReportsTheSizeAskedFor) {
    GrowOnlyBitmap buffer;
    EXPECT_FALSE(buffer.ensureSize(0, 0, 24));
    EXPECT_FALSE(buffer.bitmap().IsOk());
    expectSequence(buffer,
                   {{{200, 100}, true, false, {200, 100}},
                    {{100, 50}, true, true, {200, 100}},
                    {{100, 50}, false, true, {200, 100}},
                    {{300, 50}, true, false, {300, 100}}},
                   24);

    // The smaller bitmap can still be painted.
    buffer.ensureSize(20, 10, 24);
    {
        wxMemoryDC dc(buffer.bitmap());
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    EXPECT_EQ(buffer.bitmap().ConvertToImage().GetRed(19, 9), 255);

    buffer.reset();
    EXPECT_FALSE(buffer.bitmap().IsOk());
    EXPECT_EQ(buffer.capacity(), wxSize(0, 0));
    expectSequence(buffer, {{{40, 30}, true, false, {40, 30}}}, 24);
}

TEST(WxGrowOnlyBitmap, AnOwnedBitmapWithAlpha) {
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    GrowOnlyBitmap buffer(owner);
    expectSequence(buffer, {{{30, 20}, true, false, {30, 20}}, {{10, 40}, true, false, {30, 40}}}, 32);
    EXPECT_TRUE(buffer.bitmap().HasAlpha());
    EXPECT_EQ(buffer.bitmap().GetDepth(), 32);
    EXPECT_DOUBLE_EQ(buffer.bitmap().GetScaleFactor(), 1.0);

    buffer.recreate(24);
    EXPECT_EQ(buffer.bitmap().GetSize(), wxSize(30, 40));
    EXPECT_FALSE(buffer.bitmap().HasAlpha());
    buffer.reset();
    buffer.recreate(24);
    EXPECT_FALSE(buffer.bitmap().IsOk());
    owner->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
