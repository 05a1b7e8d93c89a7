#include "vorn/gui/wx/windows/vorn_gui_wx_transientframe.h"

namespace vorn::gui::wx {

namespace {

bool isButtonPress(const wxMouseEvent& event) {
    return event.ButtonDown() || event.ButtonDClick();
}

// The event's position on the screen.
wxPoint screenPosition(const wxMouseEvent& event) {
    const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
    return window != nullptr ? window->ClientToScreen(event.GetPosition()) : event.GetPosition();
}

bool isDismissKey(int code) {
    return code == WXK_ESCAPE || code == WXK_CANCEL;
}

}  // namespace

bool isWithin(const wxWindow* window, const wxWindow* target) {
    for (; window != nullptr; window = window->GetParent()) {
        if (window == target) {
            return true;
        }
    }
    return false;
}

bool isTopLevelResize(const wxEvent& event) {
    const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
    return event.GetEventType() == wxEVT_SIZE && window != nullptr && window->IsTopLevel();
}

TransientFrame::TransientFrame(wxWindow* parent, long style)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style, "frame"),
      filter_(this, &TransientFrame::filter) {
    Bind(wxEVT_CLOSE_WINDOW, &TransientFrame::onClose, this);
}

int TransientFrame::filter(void* object, wxEvent& event) {
    return static_cast<TransientFrame*>(object)->filterEvent(event);
}

int TransientFrame::filterEvent(wxEvent& event) {
    if (!IsShown()) {
        return -1;
    }
    if (auto* mouse = dynamic_cast<wxMouseEvent*>(&event)) {
        return filterMouse(*mouse);
    }
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN) {
        auto& key = static_cast<wxKeyEvent&>(event);
        if (isDismissKey(key.GetKeyCode())) {
            dismiss();
            return 1;
        }
        return filterKeyDown(key);
    }
    if (type == wxEVT_KEY_UP) {
        return filterKeyUp(static_cast<wxKeyEvent&>(event));
    }
    if (type == wxEVT_ACTIVATE_APP) {
        if (!static_cast<wxActivateEvent&>(event).GetActive()) {
            dismiss();
        }
        return -1;
    }
    if (type == wxEVT_MOUSE_CAPTURE_CHANGED || type == wxEVT_SIZING || isTopLevelResize(event)) {
        return filterWindowChange(event);
    }
    return -1;
}

int TransientFrame::filterMouse(wxMouseEvent& event) {
    if (isButtonPress(event) && !GetScreenRect().Contains(screenPosition(event))) {
        // The press still reaches the window under the mouse.
        dismiss();
        return -1;
    }
    return filterMouseEvent(event);
}

int TransientFrame::filterWindowChange(const wxEvent& event) {
    if (!isWithin(dynamic_cast<const wxWindow*>(event.GetEventObject()), this)) {
        dismiss();
    }
    return -1;
}

int TransientFrame::filterMouseEvent(wxMouseEvent& /*event*/) {
    return -1;
}

int TransientFrame::filterKeyDown(wxKeyEvent& /*event*/) {
    return -1;
}

int TransientFrame::filterKeyUp(wxKeyEvent& /*event*/) {
    return -1;
}

void TransientFrame::dismiss() {
    if (Close(false)) {
        setFilterActive(false);
    }
}

void TransientFrame::setFilterActive(bool active) {
    if (active == filter_.isInstalled()) {
        return;
    }
    if (active) {
        filter_.install();
    } else {
        filter_.remove();
    }
}

bool TransientFrame::Show(bool show) {
    // ShowWithoutActivating comes back here through the toolkit.
    if (showing_) {
        return wxFrame::Show(show);
    }
    if (IsShown() && !show) {
        closed.emit(this);
    }
    const bool changed = show != IsShown();
    showing_ = true;
    if (show) {
        ShowWithoutActivating();
    } else {
        wxFrame::Show(false);
    }
    showing_ = false;
    setFilterActive(show);
    return changed;
}

bool TransientFrame::Destroy() {
    if (IsShown()) {
        closed.emit(this);
    }
    setFilterActive(false);
    return wxFrame::Destroy();
}

void TransientFrame::onClose(wxCloseEvent& /*event*/) {
    closed.emit(this);
    if (destroyOnClose_) {
        Destroy();
    } else {
        Show(false);
    }
}

}  // namespace vorn::gui::wx
