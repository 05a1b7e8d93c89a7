#include "vorn/gui/wx/controls/vorn_gui_wx_slider.h"

#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

Slider::Slider(wxWindow* parent)
    : wxSlider(parent, wxID_ANY, 100, 0, 200, wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL, wxDefaultValidator,
               "slider") {
    for (const auto type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        Bind(type, &Slider::onScroll, this);
    }
}

double Slider::fraction() const {
    const int span = range();
    return span == 0 ? 0.0 : static_cast<double>(value_ - GetMin()) / span;
}

void Slider::setValue(int v) {
    if (v == GetValue()) {
        return;
    }
    SetValue(v);
    value_ = GetValue();
    emitValue();
}

void Slider::setFraction(double f) {
    value_ = GetMin() + static_cast<int>(range() * f);
    SetValue(value_);
}

void Slider::emitValue() {
    const GuardedPtr<Slider> self(this);
    valueChanged.emit(value_);
    if (self && fractionChanged.impl()->hasLiveSlots()) {
        fractionChanged.emit(fraction());
    }
}

void Slider::onScroll(wxScrollEvent& event) {
    if (event.GetPosition() != value_) {
        value_ = event.GetPosition();
        emitValue();
    }
}

ProgressBar::ProgressBar(wxWindow* parent, wxWindowID id, int range)
    : wxGauge(parent, id, range, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator, "gauge") {}

bool ProgressBar::setState(unsigned state) {
    if (state == state_) {
        return false;
    }
    state_ = state;
    return true;
}

}  // namespace vorn::gui::wx
