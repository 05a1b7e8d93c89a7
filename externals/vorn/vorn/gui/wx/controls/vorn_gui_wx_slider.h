#pragma once

#include <wx/gauge.h>
#include <wx/slider.h>

#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// A horizontal slider (0 to 200, at 100) that reports its position as a
// number and as a fraction of its range.
class Slider : public wxSlider, public GuardedObject {
public:
    explicit Slider(wxWindow* parent);

    int value() const { return value_; }
    int range() const { return GetMax() - GetMin(); }
    // 0 for an empty range.
    double fraction() const;
    // Emits when the position changes; the control may clamp v.
    void setValue(int v);
    // Moves the slider without emitting.
    void setFraction(double f);

    Signal<int> valueChanged;
    // Emitted after valueChanged, only while it has slots.
    Signal<double> fractionChanged;

protected:
    virtual void onScroll(wxScrollEvent& event);

private:
    void emitValue();

    int value_ = 100;
};

// A horizontal gauge that remembers the state it shows: 1 normal, 2 error,
// 3 paused.
class ProgressBar : public wxGauge, public GuardedObject {
public:
    enum State : unsigned { Normal = 1, Error = 2, Paused = 3 };

    ProgressBar(wxWindow* parent, wxWindowID id, int range);

    // True when the state changed.
    bool setState(unsigned state);
    unsigned state() const { return state_; }

private:
    unsigned state_ = Normal;
};

}  // namespace vorn::gui::wx
