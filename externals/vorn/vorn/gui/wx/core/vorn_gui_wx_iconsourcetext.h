#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {

// A short text drawn as an icon in the default GUI font, centred, on
// transparency. The colours are read when a scale is first drawn.
class IconSourceText : public IconSource {
public:
    // characterHeight: the height of the characters at 100 %; 0 takes half
    // the base height. backColour only tells two text icons apart.
    IconSourceText(String text, wxSize baseSize, int characterHeight, IconColour textColour, IconColour backColour);

    wxBitmap bitmap(unsigned percent) const override;
    // Characters as much higher as the size is than the base size; scale
    // factor 1. Null for an empty size.
    wxBitmap scaledInside(wxSize size) const override;
    // The same text, sizes and current colours.
    bool equals(const IconSource& other) const override;

private:
    String text_;
    wxSize baseSize_;
    int characterHeight_;
    IconColour textColour_;
    IconColour backColour_;
    mutable LastRendering last_;
};

}  // namespace vorn::gui::wx
