#pragma once

#include "testsupport/wx/vorn_wxtestsupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <ostream>

// Colours show as text in failures.
inline void PrintTo(const wxColour& colour, std::ostream* out) {
    *out << colour.GetAsString(wxC2S_HTML_SYNTAX);
}

namespace vorn::gui::wx::controlstest {

// A shown frame whose children sit in a vertical sizer.
class ControlsFrame : public ::testing::Test {
protected:
    ControlsFrame() : frame_(new wxFrame(nullptr, wxID_ANY, "controls")) {
        frame_->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    // Hidden at once: a frame is only destroyed when the loop next goes idle.
    ~ControlsFrame() override {
        frame_->Hide();
        frame_->Destroy();
    }

    template <class Window>
    Window* add(Window* window) {
        frame_->GetSizer()->Add(window, 0, wxALL, 4);
        return window;
    }

    // Lays the frame out and shows it.
    void show() {
        frame_->Layout();
        frame_->Fit();
        frame_->Show();
        vorn::testing::runEventLoopUntil([this] { return frame_->IsShownOnScreen(); });
        frame_->Update();
    }

    // Lets pending paints and idle work run for a while.
    static void settle() {
        vorn::testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    }

    // Shows the frame and saves its picture under name.
    void screenshot(const std::string& name) {
        show();
        // Test programs running side by side share the display.
        frame_->Raise();
        settle();
        EXPECT_FALSE(vorn::testing::writeScreenshot(*frame_, name).empty());
    }

    wxFrame* frame_;
};

// A mouse event of type at pos over window, handled as if the user made it.
inline bool sendMouse(wxWindow* window, wxEventType type, wxPoint pos) {
    wxMouseEvent event(type);
    event.SetPosition(pos);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return window->GetEventHandler()->ProcessEvent(event);
}

inline bool sendKey(wxWindow* window, wxEventType type, int keyCode, bool shift = false) {
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.SetShiftDown(shift);
    event.SetEventObject(window);
    return window->GetEventHandler()->ProcessEvent(event);
}

// Press and release of the left button at pos.
inline void clickAt(wxWindow* window, wxPoint pos) {
    sendMouse(window, wxEVT_MOTION, pos);
    sendMouse(window, wxEVT_LEFT_DOWN, pos);
    sendMouse(window, wxEVT_LEFT_UP, pos);
}

inline void click(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    clickAt(window, wxPoint(size.x / 2, size.y / 2));
}

inline wxColour pixel(const wxImage& image, wxPoint at) {
    return {image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)};
}

// How many pixels of the image have that colour, each channel within tolerance.
inline int countPixels(const wxImage& image, const wxColour& colour, int tolerance = 0) {
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const wxColour at = pixel(image, {x, y});
            const bool same =
                near(at.Red(), colour.Red()) && near(at.Green(), colour.Green()) && near(at.Blue(), colour.Blue());
            count += same ? 1 : 0;
        }
    }
    return count;
}

// A button of the toolkit that shows what it paints.
template <class ButtonT>
class Paintable : public ButtonT {
public:
    using ButtonT::ButtonT;

    wxImage picture() {
        wxBitmap bitmap(this->GetClientSize(), 24);
        wxMemoryDC dc(bitmap);
        this->draw(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

inline wxBitmap solidBitmap(wxSize size, const wxColour& colour) {
    wxImage image(size);
    image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    return wxBitmap(image);
}

}  // namespace vorn::gui::wx::controlstest
