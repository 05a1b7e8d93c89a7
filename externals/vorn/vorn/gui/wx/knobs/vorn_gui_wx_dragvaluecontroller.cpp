#include "vorn/gui/wx/knobs/vorn_gui_wx_dragvaluecontroller.h"

#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"

#include <wx/app.h>

#include <cmath>

namespace vorn::gui::wx {

namespace {

double modifierFactor(const wxMouseEvent& event) {
    if (event.ShiftDown()) {
        return event.ControlDown() ? 100.0 : 10.0;
    }
    return event.ControlDown() ? 0.1 : 1.0;
}

}  // namespace

DragValueController::DragValueController(wxWindow* target) : target_(target), hold_(target) {
    target->Bind(wxEVT_MOUSE_CAPTURE_LOST, &DragValueController::onCaptureLost, this);
    target->Bind(wxEVT_LEFT_DOWN, &DragValueController::onMouse, this);
    target->Bind(wxEVT_LEFT_UP, &DragValueController::onMouse, this);
    target->Bind(wxEVT_MOTION, &DragValueController::onMouse, this);
    target->Bind(wxEVT_DESTROY, &DragValueController::onTargetDestroyed, this);
    target->SetCursor(wxCursor(wxCURSOR_SIZENS));
}

DragValueController::~DragValueController() {
    if (target_ != nullptr) {
        endDrag();
    }
    buddy_ = nullptr;
}

Signal<>& DragValueController::dragStarted() {
    static Signal<> signal;
    return signal;
}

Signal<>& DragValueController::dragFinished() {
    static Signal<> signal;
    return signal;
}

bool DragValueController::setBuddy(wxWindow* window, Buddyable* value) {
    value_ = value;
    buddy_ = value != nullptr ? window : nullptr;
    return value != nullptr;
}

bool DragValueController::buddyUsable() const {
    return buddy_ && buddy_->IsEnabled();
}

void DragValueController::onMouse(wxMouseEvent& event) {
    event.Skip();
    if (event.ButtonDown()) {
        if (!dragging() && buddyUsable()) {
            hold_.begin(event.GetPosition());
            dragStarted().emit();
        }
        return;
    }
    if (!dragging()) {
        return;
    }
    // A release ends the drag even when the buddy went meanwhile, so the
    // mouse is never left captured.
    if (event.ButtonUp()) {
        endDrag();
        return;
    }
    const int dy = event.GetY() - hold_.start().y;
    if (buddyUsable() && event.GetEventType() == wxEVT_MOTION && dy != 0) {
        dragBy(event, dy);
    }
}

void DragValueController::dragBy(const wxMouseEvent& event, int dy) {
    const BuddyTraits traits = value_->traits();
    const double delta = dy * traits.step * modifierFactor(event);
    double current = value_->buddyValue();
    if (std::isnan(current)) {
        current = 0.0;
    }
    const double candidate = current - delta;
    hold_.warpBack();
    const double result = candidate > traits.maximum ? traits.maximum : std::max(traits.minimum, candidate);
    if (result != current && buddy_) {
        value_->setBuddyValue(result);
    }
}

void DragValueController::onCaptureLost(wxMouseCaptureLostEvent&) {
    endDrag();
}

void DragValueController::endDrag() {
    if (!dragging()) {
        return;
    }
    hold_.end(wxCursor(wxCURSOR_SIZENS));
    dragFinished().emit();
}

// The target is still whole here; the controller goes once the event is over.
void DragValueController::onTargetDestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != target_) {
        return;
    }
    endDrag();
    target_ = nullptr;
    if (wxTheApp != nullptr) {
        wxTheApp->ScheduleForDestruction(this);
    } else {
        delete this;
    }
}

DragValueController* attachDragValueController(wxWindow* target, wxWindow* buddy) {
    auto* value = dynamic_cast<Buddyable*>(buddy);
    if (value == nullptr) {
        return nullptr;
    }
    auto* controller = new DragValueController(target);
    controller->setBuddy(buddy, value);
    return controller;
}

}  // namespace vorn::gui::wx
