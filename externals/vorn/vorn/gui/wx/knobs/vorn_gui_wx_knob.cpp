#include "vorn/gui/wx/knobs/vorn_gui_wx_knob.h"

#include "vorn/signal/vorn_guardedptr.h"

#include <algorithm>
#include <cmath>

namespace vorn::gui::wx {

Knob::Knob(wxWindow* parent, RCPtr<gfx::KnobRenderer> renderer)
    : wxControl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "control"),
      renderer_(renderer ? std::move(renderer) : RCPtr<gfx::KnobRenderer>(new gfx::SimpleKnobRenderer)), hold_(this) {
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetMinSize(wxSize(16, 16));
    InheritAttributes();
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &Knob::onMouseCaptureLost, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
                             wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK,
                             wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL}) {
        Bind(type, &Knob::onMouse, this);
    }
    renderer_->attach(canvas_, *this);
}

// A drag still under way ends first: the window must not die holding the mouse.
Knob::~Knob() {
    endDrag();
}

// A NaN is refused like an unchanged position: the position stays in [0, 1].
void Knob::setPosition(double position) {
    position = std::clamp(position, 0.0, 1.0);
    if (position == position_ || std::isnan(position)) {
        return;
    }
    position_ = position;
    canvas_.invalidateAll();
    if (notifyBlock_ == 0) {
        valueChanged.emit(value());
    }
}

void Knob::setValue(double value) {
    setPosition((value - offset_) / scale_);
}

void Knob::setScale(double scale) {
    if (scale != 0.0) {
        scale_ = scale;
    }
}

void Knob::stepBy(int steps) {
    setPosition(position_ + steps * step_);
}

int Knob::blockNotifications(bool on) {
    if (on) {
        ++notifyBlock_;
    } else if (notifyBlock_ > 0) {
        --notifyBlock_;
    }
    return notifyBlock_;
}

bool Knob::SetBackgroundColour(const wxColour& colour) {
    if (!wxControl::SetBackgroundColour(colour)) {
        return false;
    }
    renderer_->updateColours(*this);
    canvas_.invalidateAll();
    return true;
}

void Knob::setBuddyValue(double value) {
    GuardedPtr<Knob> self(this);
    setValue(value);
    if (!self) {
        return;
    }
    Update();
    valueChanged.emit(this->value());
}

void Knob::onMouse(wxMouseEvent& event) {
    if (event.RightDown() || event.RightUp()) {
        event.Skip();
        return;
    }
    GuardedPtr<Knob> self(this);
    if (event.ButtonDClick()) {
        doubleClicked.emit(event.GetButton());
        if (!self) {
            return;
        }
    }
    fine_ = event.ControlDown();
    if (event.ButtonDown()) {
        if (!dragging() && !beginDrag(event.GetPosition())) {
            return;
        }
        canvas_.invalidateAll();
    } else if (event.ButtonUp()) {
        endDrag();
        if (!self) {
            return;
        }
        canvas_.invalidateAll();
    } else if (dragging() && event.GetEventType() == wxEVT_MOTION) {
        if (event.GetY() == hold_.start().y) {
            return;
        }
        dragTo(event.GetY());
        if (!self) {
            return;
        }
    } else {
        setHover(true);
    }
    if (event.Leaving()) {
        hover_ = false;
        canvas_.invalidateAll();
    }
}

// False when a slot of dragStarted destroyed the knob.
bool Knob::beginDrag(const wxPoint& start) {
    GuardedPtr<Knob> self(this);
    hold_.begin(start);
    dragStarted.emit();
    return static_cast<bool>(self);
}

void Knob::dragTo(int y) {
    double delta = static_cast<double>(y - hold_.start().y) / dragPixels_;
    if (fine_) {
        delta /= 10.0;
    }
    const double position = std::clamp(position_ - delta, 0.0, 1.0);
    hold_.warpBack();
    if (position != position_) {
        GuardedPtr<Knob> self(this);
        setPosition(position);
        if (self) {
            Update();
        }
    }
}

void Knob::onMouseCaptureLost(wxMouseCaptureLostEvent&) {
    endDrag();
}

void Knob::endDrag() {
    if (!dragging()) {
        return;
    }
    hold_.end(wxCursor(wxCURSOR_HAND));
    setHover(true);
    dragEnded.emit();
}

void Knob::setHover(bool hover) {
    if (hover_ != hover) {
        hover_ = hover;
        canvas_.invalidateAll();
    }
}

}  // namespace vorn::gui::wx
