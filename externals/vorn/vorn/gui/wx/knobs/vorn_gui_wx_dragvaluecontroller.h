#pragma once

#include "vorn/gui/wx/knobs/vorn_gui_wx_pointerhold.h"
#include "vorn/signal/vorn_signal.h"

#include <type_traits>  // before wx/weakref.h, which uses it unincluded

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace vorn::gui::wx {

class Buddyable;

// Changes a buddy's value while the user drags up (more) or down (less) over
// a target window, typically the label beside a numeric edit. One pixel is
// one step of the buddy's traits; Shift makes it 10 steps, Shift and Ctrl 100
// and Ctrl alone a tenth. The controller lives as long as its target.
class DragValueController : public wxEvtHandler {
public:
    explicit DragValueController(wxWindow* target);
    ~DragValueController() override;

    // Takes the buddy whose value the drag changes; value is window's
    // Buddyable face. Without value the controller has no buddy. Returns
    // whether it has one now.
    bool setBuddy(wxWindow* window, Buddyable* value);

    bool dragging() const { return hold_.active(); }

    // Every accepted drag of any controller emits each once.
    static Signal<>& dragStarted();
    static Signal<>& dragFinished();

private:
    void onMouse(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onTargetDestroyed(wxWindowDestroyEvent& event);
    void endDrag();
    bool buddyUsable() const;
    void dragBy(const wxMouseEvent& event, int dy);

    wxWindow* target_;
    PointerHold hold_;
    wxWeakRef<wxWindow> buddy_;
    Buddyable* value_ = nullptr;
};

// Drags on target change buddy's value when buddy is a Buddyable; returns the
// controller (owned by target), or null when buddy is not one.
DragValueController* attachDragValueController(wxWindow* target, wxWindow* buddy);

}  // namespace vorn::gui::wx
