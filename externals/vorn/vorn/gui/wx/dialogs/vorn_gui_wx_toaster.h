#pragma once

#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_fade.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_signal.h"

class wxFrame;

namespace vorn::gui::wx {

class Button;
class Hyperlink;

// A small panel in its own borderless frame, kept at a corner of its owner
// window (or of the screen) while the owner moves; it fades in and out and
// may hide itself after a delay. GUI thread only.
class AbstractToaster : public Panel {
public:
    // Placement flags.
    static constexpr int anchorLeft = 0x10;
    static constexpr int centreHorizontally = 0x20;
    static constexpr int anchorTop = 0x40;
    static constexpr int centreVertically = 0x80;
    // The mode of show and hide that animates the opacity.
    static constexpr int fadeMode = 1;
    static constexpr int tickMs = 30;
    static constexpr int closeMs = 300;

    // Null owner: a corner of the first display's work area.
    explicit AbstractToaster(wxWindow* owner);

    // A duration and a mode animate; without either the change is at once.
    virtual void show(int durationMs, int mode);
    virtual void hide(int durationMs, int mode);
    // Where the frame goes, in screen coordinates.
    virtual wxPoint position() const;
    // Fades out when shown, else hides at once.
    void close();

    void setPlacement(const wxPoint& offset, int flags);
    void setDestroyOnHide(bool destroy) { destroyOnHide_ = destroy; }
    // 0: never.
    void setAutoHideDelay(int ms) { autoHideDelay_ = ms; }
    void reposition();

    wxFrame* frame() const { return frame_; }
    int currentAlpha() const;
    bool isAnimating() const { return animating_; }
    bool isRepositionPending() const { return repositionPending_; }

protected:
    void setAlpha(int alpha);
    void setTargetAlpha(int alpha) { fade_.target = alpha; }

private:
    void deferReposition();
    void hideNow();
    void onTimer(wxTimerEvent& event);
    void onOwnerSize(wxSizeEvent& event);
    void onOwnerChanged(wxEvent& event);
    void onOwnerPaint(wxPaintEvent& event);

    wxFrame* frame_;
    wxPoint offset_;
    int placement_ = centreHorizontally | centreVertically;
    Fade fade_;
    int currentAlpha_ = 255;
    bool animating_ = false;
    bool repositionPending_ = false;
    int mode_ = 0;
    wxStopWatch stopWatch_;
    bool destroyOnHide_ = false;
    int autoHideDelay_ = 0;
    wxTimer timer_;
    Signal<> repositionSignal_;
};

// A toast with an icon, a title, a message, an optional link and a close
// button, drawn on a soft gradient.
class SimpleToaster : public AbstractToaster {
public:
    explicit SimpleToaster(wxWindow* owner);

    void setText(const String& title, const String& message);
    void setIcon(const Icon& icon);
    // Slightly see-through when fully shown.
    void setTranslucent();
    void setLink(const wxString& text);
    // Sizes the toast to its contents and places the button and the link.
    void fit();

    Signal<> linkClicked;

protected:
    void onEraseBackground(wxEraseEvent& event) override;
    void onPaint(wxPaintEvent& event) override;

private:
    void draw(wxDC& dc, const wxSize& size);
    void onLinkErase(wxEraseEvent& event);

    Icon icon_;
    String title_;
    String message_;
    Button* closeButton_;
    Hyperlink* link_ = nullptr;
    wxFont titleFont_;
    wxFont messageFont_;
    wxColour titleColour_;
    wxColour messageColour_;
    wxColour backgroundColour_;
    wxColour gradientEnd_;
    wxColour borderColour_;
    wxBitmap buffer_;
};

}  // namespace vorn::gui::wx
