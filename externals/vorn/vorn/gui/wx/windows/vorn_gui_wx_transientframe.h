#pragma once

#include <type_traits>  // <wx/weakref.h>, reached through <wx/frame.h>, needs it first

#include <wx/frame.h>

#include "vorn/gui/wx/core/vorn_gui_wx_globaleventfilter.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// Whether window is target or lies inside it, following parent links.
bool isWithin(const wxWindow* window, const wxWindow* target);
// A top-level window got a new size: GTK reports no sizing in progress, so
// this is what pop-ups watch for a window resized elsewhere.
bool isTopLevelResize(const wxEvent& event);

// The base of pop-up frames that live on top of another window and go away
// as soon as the user turns elsewhere: a click outside, Escape, a capture
// change or sizing elsewhere, or the application losing activation. While
// shown it watches every event of the application. GUI thread only.
class TransientFrame : public wxFrame, public GuardedObject {
public:
    static constexpr long popupStyle =
        wxBORDER_NONE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

    TransientFrame(wxWindow* parent, long style);

    // The application's filter: -1 lets the event go on, another value ends
    // its processing with that value.
    virtual int filterEvent(wxEvent& event);
    // Hooks for the events that did not dismiss the frame.
    virtual int filterMouseEvent(wxMouseEvent& event);
    virtual int filterKeyDown(wxKeyEvent& event);
    virtual int filterKeyUp(wxKeyEvent& event);

    void setDestroyOnClose(bool destroy) { destroyOnClose_ = destroy; }
    // A close request that may be vetoed; when it was not, the filter goes.
    void dismiss();
    void setFilterActive(bool active);
    bool isFilterActive() const { return filter_.isInstalled(); }

    // Shown without taking the activation from the window that opened it.
    bool Show(bool show = true) override;
    bool Destroy() override;

    // With the frame, each time it disappears.
    Signal<TransientFrame*> closed;

private:
    static int filter(void* object, wxEvent& event);
    int filterMouse(wxMouseEvent& event);
    int filterWindowChange(const wxEvent& event);
    void onClose(wxCloseEvent& event);

    GlobalEventFilter filter_;
    bool destroyOnClose_ = false;
    bool showing_ = false;
};

}  // namespace vorn::gui::wx
