#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

#include <string>

namespace vorn::gui::wx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

wxString toWxString(const String& text) {
    std::wstring wide;
    wide.reserve(text.size());
    const char16_t* unit = text.data();
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char32_t first = *unit++;
        if (isHighSurrogate(first) && unit != end && isLowSurrogate(*unit)) {
            const char32_t second = *unit++;
            wide.push_back(static_cast<wchar_t>(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00)));
        } else if (isHighSurrogate(first) || isLowSurrogate(first)) {
            wide.push_back(static_cast<wchar_t>(kReplacement));
        } else {
            wide.push_back(static_cast<wchar_t>(first));
        }
    }
    return wxString(wide.data(), wide.size());
}

String fromWxString(const wxString& text) {
    String result;
    for (const wxUniChar c : text) {
        const char32_t codePoint = c.GetValue();
        const bool valid = codePoint <= 0x10FFFF && !isHighSurrogate(codePoint) && !isLowSurrogate(codePoint);
        result.appendCodePoint(valid ? codePoint : kReplacement);
    }
    return result;
}

}  // namespace vorn::gui::wx
