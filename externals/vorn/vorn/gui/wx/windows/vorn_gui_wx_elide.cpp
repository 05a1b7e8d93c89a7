#include "vorn/gui/wx/windows/vorn_gui_wx_elide.h"

#include <wx/control.h>
#include <wx/dc.h>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

constexpr char16_t ellipsis = u'\u2026';

int widthOn(wxDC& dc, const String& text) {
    return dc.GetTextExtent(toWxString(text)).x;
}

// The common start: false when text is final as it stands.
bool needsShortening(String& text, int maxWidth, wxDC& dc) {
    if (maxWidth < 0) {
        text = String();
        return false;
    }
    // Every character is at least one pixel wide.
    if (text.length() > static_cast<String::size_type>(maxWidth)) {
        text = text.substr(0, static_cast<String::size_type>(maxWidth));
    }
    return text.length() > 1 && widthOn(dc, text) > maxWidth;
}

}  // namespace

String appendEllipsis(const String& text) {
    String result = text;
    result += ellipsis;
    return result;
}

void elideInPlace(String& text, int maxWidth, wxDC& dc) {
    if (!needsShortening(text, maxWidth, dc)) {
        return;
    }
    const String whole = text;
    for (String::size_type n = whole.length() - 1;;) {
        --n;
        text = appendEllipsis(whole.substr(0, n));
        if (n <= 1 || widthOn(dc, text) <= maxWidth) {
            return;
        }
    }
}

String elided(const String& text, int maxWidth, wxDC& dc) {
    String copy = text;
    if (!needsShortening(copy, maxWidth, dc)) {
        return copy;
    }
    String candidate;
    do {
        copy = copy.substr(0, copy.length() - 1);
        candidate = appendEllipsis(copy);
    } while (copy.length() >= 2 && widthOn(dc, candidate) > maxWidth);
    return candidate;
}

String elidedByElider(const String& text, int maxWidth, wxDC& dc) {
    if (maxWidth < 0) {
        return {};
    }
    return fromWxString(wxControl::Ellipsize(toWxString(text), dc, wxELLIPSIZE_END, maxWidth));
}

}  // namespace vorn::gui::wx
