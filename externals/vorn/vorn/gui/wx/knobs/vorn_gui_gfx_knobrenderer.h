#pragma once

#include "vorn/signal/vorn_rcobject.h"

#include <wx/colour.h>

class wxBitmap;
class wxImage;

namespace vorn::gui::wx {
class Canvas;
class Knob;
}  // namespace vorn::gui::wx

namespace vorn::gui::gfx {

// Draws a knob; replaceable, so a knob may take another look.
class KnobRenderer : public RCObject {
public:
    // Makes canvas paint knob through this renderer.
    virtual void attach(wx::Canvas& canvas, wx::Knob& knob) = 0;
    virtual void updateColours(wx::Knob& knob) = 0;
};

// The standard look: a 300-degree arc gauge with a 60-degree gap at the
// bottom, a red arc up to the position and a pointer from the centre.
class SimpleKnobRenderer : public KnobRenderer {
public:
    struct Colour {
        double red;
        double green;
        double blue;
        double alpha;
    };

    void attach(wx::Canvas& canvas, wx::Knob& knob) override;
    void updateColours(wx::Knob& knob) override;

    // Draws the knob into bitmap (the canvas's base layer) over the knob's
    // background colour.
    void draw(wxBitmap& bitmap);

private:
    void drawGauge(wxImage& image, double position);

    wx::Knob* knob_ = nullptr;
    wxColour background_;
    Colour pointer_{};
    Colour track_{};
    Colour value_{};
};

}  // namespace vorn::gui::gfx
