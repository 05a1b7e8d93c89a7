#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/signal/vorn_rcobject.h"

namespace vorn::gui::wx {

// The value behind a knob edit when a property holds it: converts between
// the property's value, its text and a knob position, and knows the range
// and the step. Implemented by the property editors.
class EditValue : public RCObject {
public:
    virtual void setText(const String& text) = 0;
    // position is in [0, 1].
    virtual void setKnobPosition(double position) = 0;
    virtual void setValue(double value) = 0;
    virtual String text() const = 0;
    virtual double knobPosition() const = 0;
    virtual double value() const = 0;
    virtual void step(int steps) = 0;
    virtual BuddyTraits range() const = 0;
};

}  // namespace vorn::gui::wx
