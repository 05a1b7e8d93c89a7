#pragma once

#include <wx/image.h>

#include <cstdint>

#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"
#include "vorn/gui/wx/core/vorn_gui_wx_canvas.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

namespace vorn::gui::wx {

// Where the throbber's arc lies in a square of w x h pixels.
struct ThrobberGeometry {
    double centreX;
    double centreY;
    double strokeWidth;
    double radius;
};
ThrobberGeometry throbberGeometry(int width, int height);

// The arc's start and end angles (radians) at the millisecond clock value.
struct ThrobberArc {
    double start;
    double end;
};
ThrobberArc throbberArc(std::uint32_t milliseconds, double rotationPeriod, double spinPeriod);

// Without a colour of its own, the arc is white or black, whichever stands
// out from the background, mixed halfway into the background.
wxColour throbberColour(const wxColour& background);

// The small busy mark: an arc that chases itself round a circle while
// running, driven by the shared 60 fps timer; an empty square otherwise.
class Throbber : public Panel {
public:
    explicit Throbber(wxWindow* parent);
    ~Throbber() override;

    // Fixes the size to n x n pixels.
    void setSize(int n);
    void setRunning(bool running);
    bool isRunning() const { return running_; }
    bool isConnected() const { return static_cast<bool>(timer_); }

    // The arc takes exactly this colour from now on.
    bool SetForegroundColour(const wxColour& colour) override;

protected:
    virtual void onTick();
    virtual void onIdle(wxIdleEvent& event);
    // Draws the current picture into bitmap (the canvas's base layer).
    void paint(wxBitmap& bitmap);

private:
    void connect();
    void disconnect();
    void redraw();
    void strokeArc(wxImage& image) const;

    RefCountedGuardedPtr<AnimTimer> timer_;
    bool running_ = false;
    double rotationPeriod_ = 1000.0;
    double spinPeriod_ = 2200.0;
    std::uint32_t lastRedraw_ = 0;
    Canvas canvas_;
    bool ownForeground_ = false;
    bool idleSeen_ = false;
};

}  // namespace vorn::gui::wx
