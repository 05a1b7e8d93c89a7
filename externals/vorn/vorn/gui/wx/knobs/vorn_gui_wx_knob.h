#pragma once

#include "vorn/gui/wx/core/vorn_gui_wx_canvas.h"
#include "vorn/gui/wx/knobs/vorn_gui_gfx_knobrenderer.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_pointerhold.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_rcptr.h"
#include "vorn/signal/vorn_signal.h"

#include <wx/control.h>

#include <algorithm>

namespace vorn::gui::wx {

// A small rotary control turned by dragging vertically on it (finer with
// Ctrl held). It keeps a position in [0, 1] and maps it to a value through
// an offset (the value at 0) and a scale (the span from 0 to 1).
class Knob : public wxControl, public GuardedObject, public Buddyable {
public:
    // A null renderer gives the standard look.
    Knob(wxWindow* parent, RCPtr<gfx::KnobRenderer> renderer = nullptr);
    ~Knob() override;

    // Clamps to [0, 1]; a change repaints and, unless blocked, emits valueChanged.
    void setPosition(double position);
    double position() const { return position_; }
    void setValue(double value);
    double value() const { return scale_ * position_ + offset_; }
    // The position stays, so the value moves.
    void setOffset(double offset) { offset_ = offset; }
    double offset() const { return offset_; }
    // A scale of exactly 0 is refused.
    void setScale(double scale);
    double scale() const { return scale_; }
    void stepBy(int steps);
    // The position change of one step, as a fraction of the range.
    double step() const { return step_; }
    void setStep(double step) { step_ = step; }
    // The vertical mouse travel that turns the whole range; at least 1.
    void setDragPixels(int pixels) { dragPixels_ = std::max(pixels, 1); }

    // Nests: on adds one block, off removes one (never below 0); returns the
    // count. While blocked, position changes do not emit valueChanged.
    int blockNotifications(bool on);

    bool dragging() const { return hold_.active(); }
    bool hovered() const { return hover_; }
    gfx::KnobRenderer* renderer() const { return renderer_.get(); }

    // The renderer takes the colour at once.
    bool SetBackgroundColour(const wxColour& colour) override;

    // Buddyable: setting always emits once more with the value it now has,
    // even unchanged or blocked.
    double buddyValue() const override { return value(); }
    void setBuddyValue(double value) override;
    // The step is the normalised one.
    BuddyTraits buddyTraits() const override { return {offset_, offset_ + scale_, step_}; }

    Signal<double> valueChanged;
    Signal<> dragStarted;
    Signal<> dragEnded;
    // The wx number of the button double-clicked.
    Signal<int> doubleClicked;

protected:
    virtual void onMouse(wxMouseEvent& event);
    virtual void onMouseCaptureLost(wxMouseCaptureLostEvent& event);

private:
    bool beginDrag(const wxPoint& start);
    void dragTo(int y);
    void endDrag();
    void setHover(bool hover);

    RCPtr<gfx::KnobRenderer> renderer_;
    Canvas canvas_;
    PointerHold hold_;
    double position_ = 0.0;
    double step_ = 1.0 / 256.0;
    int dragPixels_ = 256;
    bool hover_ = false;
    bool fine_ = false;
    double offset_ = 0.0;
    double scale_ = 1.0;
    int notifyBlock_ = 0;
};

}  // namespace vorn::gui::wx
