#include "vorn/gui/wx/windows/vorn_gui_wx_transientwindow.h"

#include <wx/display.h>

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_transientframe.h"

namespace vorn::gui::wx {

namespace {

constexpr int minimumPopupWidth = 200;

bool isButtonDown(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    return type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN;
}

}  // namespace

wxRect popupRect(int width, int wantedHeight, const wxRect& anchor, const wxRect& clientArea) {
    const int anchorBottom = anchor.y + anchor.height - 1;
    const int roomBelow = clientArea.y + clientArea.height - anchorBottom;
    const int roomAbove = anchor.y - clientArea.y;
    // An anchor off the area leaves no room; the pop-up is then empty, not
    // of a negative height.
    const int height = std::max(0, std::min(wantedHeight, std::max(roomBelow, roomAbove)));
    const int popupWidth = std::max({width, anchor.width, minimumPopupWidth});
    const int lastColumn = clientArea.x + clientArea.width - 1;
    int x = anchor.x + popupWidth <= lastColumn ? anchor.x : lastColumn - popupWidth;
    x = std::max(x, clientArea.x);
    const int y = roomBelow < roomAbove ? anchor.y - height : anchorBottom;
    return {x, y, popupWidth, height};
}

void positionPopup(wxWindow* window, int wantedHeight, const wxRect& anchor) {
    const int index = wxDisplay::GetFromPoint(anchor.GetTopLeft());
    const wxRect area = wxDisplay(static_cast<unsigned>(index == wxNOT_FOUND ? 0 : index)).GetClientArea();
    window->SetSize(popupRect(window->GetSize().x, wantedHeight, anchor, area), wxSIZE_AUTO);
    window->Layout();
}

TransientWindow::TransientWindow(wxWindow* owner, wxWindow* parent)
    : TransientWindow(parent, wxBORDER_SIMPLE | wxWANTS_CHARS) {
    owner_ = owner;
}

TransientWindow::TransientWindow(wxWindow* parent, long style)
    : wxPopupWindow(parent, style), filter_(this, &TransientWindow::filter) {
    Bind(wxEVT_KEY_DOWN, &TransientWindow::onKey, this);
    Bind(wxEVT_KEY_UP, &TransientWindow::onKey, this);
    Bind(wxEVT_CHAR, &TransientWindow::onKey, this);
}

TransientWindow::~TransientWindow() {
    focusSlot_.disconnect();
}

void TransientWindow::popup() {
    Show();
    filter_.install();
    if (App* app = App::instance()) {
        focusSlot_ = app->focusChanged.connect([this](wxWindow*, wxWindow* focused) { onFocusChanged(focused); }, this);
    }
}

void TransientWindow::dismiss() {
    if (HasCapture()) {
        ReleaseMouse();
    }
    focusSlot_.disconnect();
    filter_.remove();
    Hide();
    if (dismissed.function != nullptr) {
        dismissed.function(dismissed.object);
    }
}

int TransientWindow::filter(void* object, wxEvent& event) {
    static_cast<TransientWindow*>(object)->filterEvent(event);
    return -1;
}

void TransientWindow::filterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
    if (isButtonDown(event)) {
        const wxPoint position = static_cast<const wxMouseEvent&>(event).GetPosition();
        const wxPoint screen = window != nullptr ? window->ClientToScreen(position) : position;
        if (!GetScreenRect().Contains(screen)) {
            dismiss();
        }
    } else if (type == wxEVT_ACTIVATE_APP) {
        if (!static_cast<const wxActivateEvent&>(event).GetActive()) {
            dismiss();
        }
    } else if (type == wxEVT_MOUSE_CAPTURE_CHANGED || type == wxEVT_SIZING || isTopLevelResize(event)) {
        if (!isWithin(window, this)) {
            dismiss();
        }
    }
}

void TransientWindow::onFocusChanged(wxWindow* focused) {
    if (focused != nullptr && !isWithin(focused, focusRoot_)) {
        dismiss();
    }
}

void TransientWindow::onKey(wxKeyEvent& event) {
    // An owner that has no use for the key leaves it as skipped.
    if (owner_ == nullptr || !owner_->GetEventHandler()->ProcessEvent(event)) {
        event.Skip();
    }
    if (event.GetSkipped() && event.GetKeyCode() == WXK_ESCAPE) {
        event.Skip(false);
        dismiss();
    }
}

}  // namespace vorn::gui::wx
