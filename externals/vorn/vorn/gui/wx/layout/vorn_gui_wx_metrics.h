#pragma once

#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cmath>
#include <memory>

class wxDC;
class wxWindow;

namespace vorn::gui::wx {

// The standard spacings and text measures every window lays itself out
// with. "Scaled" values follow the DPI of the given window.

// 5 pixels scaled for the application's top window when first asked, then
// the same for the whole run.
int borderSize();
int cellMargin(wxWindow* window);    // 5 scaled
int smallSpacing(wxWindow* window);  // 4 scaled
constexpr int tinySpacing() {
    return 1;
}
constexpr int mediumSpacing() {
    return 8;
}

struct Padding {
    int left;
    int top;
    int right;
    int bottom;
};
// Inside text edits.
constexpr Padding editPadding() {
    return {3, 4, 3, 2};
}

wxFont defaultFont();
std::unique_ptr<wxScreenDC> defaultFontScreenDC();
std::unique_ptr<wxScreenDC> fontScreenDC(const wxFont& font);
// The height of "Tp" in the default font, measured once (GUI thread).
int defaultFontHeight();
// Never less than 20 scaled pixels.
int controlHeight(wxWindow* window);
int lineHeight();
int compactLineHeight();
int textWidth(const wxDC& dc, const wxString& text);
int paddedTextWidth(const wxDC& dc, const wxString& text);
int scrollBarWidth();

// Conversion into a unit of a given number of pixels (or other steps).
struct UnitScale {
    // units must be positive.
    explicit UnitScale(int units);

    double scale(int value) const { return value * reciprocal; }
    int scaleUp(int value) const { return static_cast<int>(std::ceil(value * reciprocal)); }
    int scaleDown(int value) const { return static_cast<int>(std::floor(value * reciprocal)); }

    int units;
    double reciprocal;
};

}  // namespace vorn::gui::wx
