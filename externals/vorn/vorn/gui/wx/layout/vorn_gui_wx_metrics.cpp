#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

#include <wx/app.h>
#include <wx/settings.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

namespace {

int scaled(wxWindow* window, unsigned pixels) {
    return static_cast<int>(scaleToDpi(window, pixels));
}

}  // namespace

int borderSize() {
    static const int size = scaled(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, 5);
    return size;
}

int cellMargin(wxWindow* window) {
    return scaled(window, 5);
}

int smallSpacing(wxWindow* window) {
    return scaled(window, 4);
}

wxFont defaultFont() {
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

std::unique_ptr<wxScreenDC> defaultFontScreenDC() {
    return fontScreenDC(defaultFont());
}

std::unique_ptr<wxScreenDC> fontScreenDC(const wxFont& font) {
    auto dc = std::make_unique<wxScreenDC>();
    dc->SetFont(font);
    return dc;
}

int defaultFontHeight() {
    static const int height = defaultFontScreenDC()->GetTextExtent("Tp").y;
    return height;
}

int controlHeight(wxWindow* window) {
    return std::max(defaultFontHeight() + 2 * scaled(window, 4), scaled(window, 20));
}

int lineHeight() {
    return defaultFontHeight() + 8;
}

int compactLineHeight() {
    return defaultFontHeight() + 6;
}

int textWidth(const wxDC& dc, const wxString& text) {
    return dc.GetTextExtent(text).x;
}

int paddedTextWidth(const wxDC& dc, const wxString& text) {
    return textWidth(dc, text) + 8;
}

int scrollBarWidth() {
    return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
}

UnitScale::UnitScale(int units) : units(units), reciprocal(1.0 / units) {
    if (units <= 0) {
        throw std::invalid_argument("UnitScale needs a positive number of units, not " + std::to_string(units));
    }
}

}  // namespace vorn::gui::wx
