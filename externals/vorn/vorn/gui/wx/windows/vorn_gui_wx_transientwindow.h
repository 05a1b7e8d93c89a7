#pragma once

#include <type_traits>  // <wx/weakref.h>, reached through <wx/popupwin.h>, needs it first

#include <wx/popupwin.h>

#include "vorn/gui/wx/core/vorn_gui_wx_globaleventfilter.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// Where a pop-up of width and the wanted height goes beside anchor (screen
// pixels) on a display's client area: below the anchor, overlapping its last
// row, unless there is more room above; at least as wide as the anchor and
// 200 pixels, never left of the area.
wxRect popupRect(int width, int wantedHeight, const wxRect& anchor, const wxRect& clientArea);
// Places window by popupRect on the display holding the anchor's corner.
void positionPopup(wxWindow* window, int wantedHeight, const wxRect& anchor);

// A light pop-up that stays up while the user works inside it and goes away
// on a click outside, focus moving elsewhere, a capture change or resize of
// another window, the application losing activation, or Escape. Hiding
// keeps it for the next popup. GUI thread only.
class TransientWindow : public wxPopupWindow, public GuardedObject {
public:
    // Keys that reach the pop-up go to owner's handler first.
    TransientWindow(wxWindow* owner, wxWindow* parent);
    TransientWindow(wxWindow* parent, long style);
    ~TransientWindow() override;

    void popup();
    // Harmless on a hidden pop-up; the dismissed callback runs each time.
    void dismiss();

    // Focus on this window or below it keeps the pop-up open.
    void setFocusRoot(wxWindow* root) { focusRoot_ = root; }

    struct Dismissed {
        void* object = nullptr;
        void (*function)(void* object) = nullptr;
    };
    Dismissed dismissed;

private:
    static int filter(void* object, wxEvent& event);
    void filterEvent(wxEvent& event);
    void onFocusChanged(wxWindow* focused);
    void onKey(wxKeyEvent& event);

    wxWindow* owner_ = nullptr;
    wxWindow* focusRoot_ = this;
    GlobalEventFilter filter_;
    SlotConnection focusSlot_;
};

}  // namespace vorn::gui::wx
