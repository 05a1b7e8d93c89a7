#include "vorn/gui/wx/windows/vorn_gui_wx_elide.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <functional>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {
namespace {

// A DC with a fixed-pitch font, so widths follow character counts.
class TextDC : public wxMemoryDC {
public:
    TextDC() : bitmap_(10, 10) {
        SelectObject(bitmap_);
        SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    }
    int width(const String& text) { return GetTextExtent(toWxString(text)).x; }

private:
    wxBitmap bitmap_;
};

const char16_t* const ellipsis = u"\u2026";

TEST(Elide, ShortenToTheWidthEndingInOneEllipsisCharacter) {
    using Elide = std::function<String(const String&, int, wxDC&)>;
    const Elide inPlace = [](const String& text, int width, wxDC& dc) {
        String result = text;
        elideInPlace(result, width, dc);
        return result;
    };
    const struct {
        const char* name;
        Elide elide;
        const char* text;
        int width;
        String expected;
    } cases[] = {
        {"in place fits", inPlace, "abc", 30, String("abc")},
        {"copy fits", elided, "abc", 30, String("abc")},
        {"in place", inPlace, "abcdef", 40, String("abc") + ellipsis},
        {"copy", elided, "abcdef", 40, String("abc") + ellipsis},
        {"in place, shortest", inPlace, "abcdef", 15, String("a") + ellipsis},
        {"copy, shortest", elided, "abcdef", 15, String("a") + ellipsis},
        {"in place, one character", inPlace, "w", 5, String("w")},
        {"copy, one character", elided, "w", 5, String("w")},
        {"in place, negative width", inPlace, "abc", -1, String()},
        {"copy, negative width", elided, "abc", -1, String()},
        {"elider, negative width", elidedByElider, "abc", -1, String()},
        {"in place, zero width", inPlace, "abc", 0, String()},
        {"copy, zero width", elided, "abc", 0, String()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDC dc;
        // Widths are given in characters of the font.
        const int width = c.width < 0 ? c.width : c.width * dc.width(String("a")) / 10;
        EXPECT_EQ(c.elide(String(c.text), width, dc), c.expected);
    }
}

TEST(Elide, AppendEllipsisAddsOneCharacter) {
    EXPECT_EQ(appendEllipsis(String("ab")), String("ab") + ellipsis);
    EXPECT_EQ(appendEllipsis(String()).length(), 1u);
}

}  // namespace
}  // namespace vorn::gui::wx
