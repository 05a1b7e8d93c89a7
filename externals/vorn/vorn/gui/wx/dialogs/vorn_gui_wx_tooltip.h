#pragma once

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/event.h>
#include <wx/weakref.h>

#include <cstdint>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"
#include "vorn/gui/wx/core/vorn_gui_wx_globaleventfilter.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_transientframe.h"
#include "vorn/signal/vorn_guardedptr.h"

class wxHtmlWindow;

namespace vorn::gui::wx {

// Asks a window for its tip text on demand; unanswered, it climbs to the
// parents like a command event.
class VornWxToolTipQueryEvent : public wxEvent {
public:
    explicit VornWxToolTipQueryEvent(wxWindow* window);
    wxEvent* Clone() const override { return new VornWxToolTipQueryEvent(*this); }

    wxWeakRef<wxWindow> window;
    String text;
};

wxDECLARE_EVENT(EVT_TOOLTIP_QUERY, VornWxToolTipQueryEvent);

// The window's own tip, else what it answers to the query, else its
// parent's; empty when none has one.
String toolTipText(wxWindow* window);
// The first window from window upwards with a tip text, up to and including
// its top-level window; null when none has one.
wxWindow* findToolTipWindow(wxWindow* window);

// The tip window: a small semi-transparent frame showing rich text beside
// the window it describes.
class ToolTip : public TransientFrame {
public:
    // A text starting with this is HTML, else plain text.
    static constexpr const char* htmlMark = "<!--html-->";

    explicit ToolTip(wxWindow* parent);

    void showFor(wxWindow* window, const wxPoint& pointer);
    // Takes the parent's current text; true when it changed.
    bool refreshText();
    void setText(const String& text);
    void place(wxWindow* window, const wxPoint& pointer);
    // The size the text needs, computed once per text.
    wxSize contentSize();

    const String& text() const { return text_; }
    wxHtmlWindow* view() const { return view_; }

private:
    wxHtmlWindow* view_;
    String text_;
    wxSize cachedSize_;
};

// Watches the mouse and keyboard of the whole application and shows the
// tip of the window under the pointer once the pointer has rested for the
// dwell time, for the show time. One per process; GUI thread only.
class ToolTipService : public GuardedObject {
public:
    static ToolTipService& instance();

    // Takes the shared animation timer and the application's events, and
    // switches the desktop's own tips off; once.
    void start();
    bool isStarted() const;

    double dwellTime() const { return dwellTime_; }
    void setDwellTime(double seconds) { dwellTime_ = seconds; }
    // 0 or less switches tips off.
    double showTime() const { return showTime_; }
    void setShowTime(double seconds) { showTime_ = seconds; }

    int filterEvent(wxEvent& event);
    void onTick();
    void hide();
    void showOrUpdate();

    // The tip while one lives.
    ToolTip* tip() const { return tip_.get(); }

private:
    ToolTipService();

    static int filter(void* object, wxEvent& event);
    static std::int64_t now();
    bool isTipShown() const;
    void onMouse(wxMouseEvent& event);

    RefCountedGuardedPtr<AnimTimer> timer_;
    GlobalEventFilter filter_;
    double dwellTime_ = 0.5;
    double showTime_ = 5.0;
    std::int64_t lastActivity_;
    // Escape or a click hid the tip: it stays away until the mouse moves.
    bool dismissed_ = false;
    bool hiding_ = false;
    wxWeakRef<wxWindow> hoveredWindow_;
    wxPoint mousePosition_;
    GuardedPtr<ToolTip> tip_;
};

}  // namespace vorn::gui::wx
