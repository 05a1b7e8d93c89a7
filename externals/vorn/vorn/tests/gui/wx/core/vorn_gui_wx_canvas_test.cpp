#include "vorn/gui/wx/core/vorn_gui_wx_canvas.h"

#include "testsupport/wx/vorn_wxtestsupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>
#include <ostream>

// Colours show as text in failures.
static void PrintTo(const wxColour& colour, std::ostream* out) {
    *out << colour.GetAsString(wxC2S_HTML_SYNTAX);
}

namespace vorn::gui::wx {
namespace {

void fill(wxBitmap& bitmap, const wxColour& colour, const wxRect& rect) {
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(rect);
}

// A window painted by a canvas whose base layer is green and whose overlay
// is a 2 x 2 red mark that moves right by 4 pixels with each redraw. The
// overlay never clears its bitmap, so an old mark shows if the base was not
// copied under it.
class WxCanvas : public ::testing::Test {
protected:
    WxCanvas() : frame_(new wxFrame(nullptr, wxID_ANY, "canvas")), window_(new wxWindow(frame_, wxID_ANY)) {
        window_->SetClientSize(40, 30);
    }
    ~WxCanvas() override {
        canvas_.reset();
        frame_->Destroy();
    }

    void attach(bool base, bool overlay) {
        canvas_ = std::make_unique<Canvas>();
        Canvas::Draw drawBase;
        Canvas::Draw drawOverlay;
        if (base) {
            drawBase = [this](wxBitmap& bitmap) {
                ++baseCalls_;
                baseData_ = bitmap.GetRefData();
                fill(bitmap, *wxGREEN, wxRect(bitmap.GetSize()));
            };
        }
        if (overlay) {
            drawOverlay = [this](wxBitmap& bitmap) {
                fill(bitmap, *wxRED, {4 * overlayCalls_, 0, 2, 2});
                ++overlayCalls_;
            };
        }
        canvas_->attach(window_, drawBase, drawOverlay);
    }

    // Renders onto a blue 40 x 30 bitmap and returns it.
    wxImage render() {
        wxBitmap target(40, 30, 24);
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLUE_BRUSH);
        dc.DrawRectangle(0, 0, 40, 30);
        canvas_->render(dc, false);
        dc.SelectObject(wxNullBitmap);
        return target.ConvertToImage();
    }

    static wxColour at(const wxImage& image, int x, int y) {
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    wxFrame* frame_;
    wxWindow* window_;
    std::unique_ptr<Canvas> canvas_;
    int baseCalls_ = 0;
    int overlayCalls_ = 0;
    const wxObjectRefData* baseData_ = nullptr;
};

TEST_F(WxCanvas, RedrawsOnlyDirtyLayersAndStartsTheOverlayFromTheBase) {
    attach(true, true);
    wxImage image = render();
    EXPECT_EQ(baseCalls_, 1);
    EXPECT_EQ(overlayCalls_, 1);
    EXPECT_EQ(at(image, 1, 1), *wxRED);
    EXPECT_EQ(at(image, 39, 29), *wxGREEN);

    image = render();
    EXPECT_EQ(baseCalls_, 1) << "nothing was dirty";
    EXPECT_EQ(overlayCalls_, 1);
    EXPECT_EQ(at(image, 1, 1), *wxRED) << "the cached overlay is shown";

    canvas_->invalidate();
    image = render();
    EXPECT_EQ(baseCalls_, 1);
    EXPECT_EQ(overlayCalls_, 2);
    EXPECT_EQ(at(image, 5, 1), *wxRED);
    EXPECT_EQ(at(image, 1, 1), *wxGREEN) << "the old mark is covered by the base";

    canvas_->invalidateAll();
    image = render();
    EXPECT_EQ(baseCalls_, 2);
    EXPECT_EQ(overlayCalls_, 3);
    EXPECT_EQ(at(image, 9, 1), *wxRED);
    EXPECT_EQ(at(image, 5, 1), *wxGREEN);
}

TEST_F(WxCanvas, ShrinkingRedrawsBothLayersInTheSameAllocation) {
    attach(true, true);
    render();
    const wxObjectRefData* allocation = baseData_;
    window_->SetClientSize(20, 10);
    const wxImage image = render();
    EXPECT_EQ(baseCalls_, 2);
    EXPECT_EQ(overlayCalls_, 2);
    EXPECT_EQ(baseData_, allocation);
    EXPECT_EQ(at(image, 19, 9), *wxGREEN);
    EXPECT_EQ(at(image, 20, 10), *wxBLUE) << "only the client area is shown";
}

TEST_F(WxCanvas, AWindowWithoutHeightCallsNoDelegate) {
    attach(true, true);
    window_->SetClientSize(40, 0);
    const wxImage image = render();
    EXPECT_EQ(baseCalls_, 0);
    EXPECT_EQ(overlayCalls_, 0);
    EXPECT_EQ(at(image, 0, 0), *wxBLUE);
}

TEST_F(WxCanvas, OneLayerOrNone) {
    struct Case {
        bool base;
        bool overlay;
        wxColour corner;
        wxColour mark;
    };
    for (const Case& c : {Case{true, false, *wxGREEN, *wxGREEN}, Case{false, true, *wxBLACK, *wxRED},
                          Case{false, false, *wxWHITE, *wxWHITE}}) {
        SCOPED_TRACE(::testing::Message() << "base " << c.base << ", overlay " << c.overlay);
        baseCalls_ = 0;
        overlayCalls_ = 0;
        attach(c.base, c.overlay);
        const wxImage image = render();
        EXPECT_EQ(baseCalls_, c.base ? 1 : 0);
        EXPECT_EQ(overlayCalls_, c.overlay ? 1 : 0);
        // A new bitmap is black; without any layer the context is cleared.
        EXPECT_EQ(at(image, 39, 29), c.corner);
        EXPECT_EQ(at(image, 1, 1), c.mark);
    }
}

TEST_F(WxCanvas, PaintsTheWindowUntilItEnds) {
    attach(true, true);
    frame_->Show();
    ASSERT_TRUE(vorn::testing::runEventLoopUntil([this] { return baseCalls_ > 0 && overlayCalls_ > 0; }));
    canvas_->invalidate();
    ASSERT_TRUE(vorn::testing::runEventLoopUntil([this] { return overlayCalls_ > 1; }));
    EXPECT_EQ(baseCalls_, 1);

    // Without the canvas nothing calls the delegates any more.
    canvas_.reset();
    const int calls = overlayCalls_;
    window_->SetClientSize(30, 20);
    window_->Refresh();
    window_->Update();
    vorn::testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(overlayCalls_, calls);
}

}  // namespace
}  // namespace vorn::gui::wx
