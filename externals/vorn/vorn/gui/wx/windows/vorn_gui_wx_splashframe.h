#pragma once

#include <type_traits>  // <wx/weakref.h>, reached through <wx/frame.h>, needs it first

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The start-up image: a borderless window on top of the others, centred on
// an area, that fades in and out and stays up for a minimum time even when
// asked to close earlier. GUI thread only.
class SplashFrame : public wxFrame, public GuardedObject {
public:
    // Shown at opacity 0; the start-up code fades it in.
    SplashFrame(const wxBitmap& image, const wxRect& area);

    // 0 .. 1 of the image's own alpha.
    void setOpacity(double fraction);
    double opacity() const { return opacity_; }
    // Blocks the GUI thread for the fade's 0.2 seconds.
    void fade(bool in);
    // Fades out and destroys the frame at once, whatever the minimum time.
    bool close();
    // Closes once the minimum time has passed; until then only remembers
    // the request and answers false.
    bool Destroy() override;

    bool isCloseRequested() const { return closeRequested_; }
    bool isMinimumElapsed() const { return minimumElapsed_; }

    // Just before the frame is destroyed.
    Signal<> closed;

    static constexpr double minimumTime = 2.0;

private:
    void onTick();
    void onPaint(wxPaintEvent& event);

    RefCountedGuardedPtr<AnimTimer> timer_;
    std::chrono::steady_clock::time_point createdAt_;
    wxBitmap image_;
    wxMemoryDC memoryDC_;
    bool closeRequested_ = false;
    bool minimumElapsed_ = false;
    bool closing_ = false;
    double opacity_ = 0.0;
};

// Draws texts onto a copy of the splash image for the start-up code.
class SplashPainter {
public:
    explicit SplashPainter(const wxBitmap& bitmap);
    ~SplashPainter();
    SplashPainter(const SplashPainter&) = delete;
    SplashPainter& operator=(const SplashPainter&) = delete;

    void setTextColour(const wxColour& colour);
    void drawCentred(const wxRect& rect, const String& text);
    // "%1.%2.%3 build %4" of the program's version (zeros without one).
    void drawVersion(const wxRect& rect);
    // The image with the text areas made opaque (the toolkit's text leaves
    // alpha untouched there).
    std::unique_ptr<wxBitmap> finish();

    wxMemoryDC& dc() { return dc_; }
    const std::vector<wxRect>& textAreas() const { return textAreas_; }

private:
    wxBitmap image_;
    wxMemoryDC dc_;
    std::vector<wxRect> textAreas_;
};

}  // namespace vorn::gui::wx
