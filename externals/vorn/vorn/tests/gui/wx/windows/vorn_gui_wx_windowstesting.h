#pragma once

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <ostream>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

// Colours show as text in failures.
inline void PrintTo(const wxColour& colour, std::ostream* out) {
    *out << colour.GetAsString(wxC2S_HTML_SYNTAX);
}

namespace vorn::gui::wx::testing {

inline wxColour pixel(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

inline wxBitmap solidBitmap(int width, int height, const wxColour& colour) {
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

// A top-level frame for the windows under test, destroyed after the test
// with the light theme restored.
class FrameTest : public ::testing::Test {
protected:
    explicit FrameTest(const wxSize& size) : frame_(new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), size)) {}
    ~FrameTest() override {
        App::setDarkTheme(false);
        frame_->Destroy();
    }

    void show() {
        frame_->Show();
        vorn::testing::runEventLoopUntil([this] { return frame_->IsShownOnScreen(); });
    }

    wxFrame* frame_;
};

// A window that counts its layouts.
template <class Base>
class LayoutCounting : public Base {
public:
    using Base::Base;
    bool Layout() override {
        ++layouts;
        return Base::Layout();
    }
    int layouts = 0;
};

}  // namespace vorn::gui::wx::testing
