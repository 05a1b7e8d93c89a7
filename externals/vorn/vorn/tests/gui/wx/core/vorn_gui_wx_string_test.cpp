#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::gui::wx {
namespace {

struct Case {
    const char* name;
    std::u16string ours;
    std::wstring theirs;
};

// Texts both sides hold alike, so each converts into the other exactly.
const Case kRoundTrips[] = {
    {"empty", u"", L""},
    {"ascii", u"Gauge 1", L"Gauge 1"},
    {"latin and greek", u"\u00e4\u00df\u03a9", L"\u00e4\u00df\u03a9"},
    {"last before surrogates", u"\ud7ff\ue000\uffff", L"\ud7ff\ue000\uffff"},
    {"first supplementary", u"\xd800\xdc00", L"\U00010000"},
    {"emoji between text", u"a\xd83d\xde00z", L"a\U0001F600z"},
    {"last code point", u"\xdbff\xdfff", L"\U0010FFFF"},
    {"embedded zero", std::u16string(u"a\0b", 3), std::wstring(L"a\0b", 3)},
};

TEST(WxString, ConvertsBothWays) {
    for (const Case& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWxString(String(c.ours)).ToStdWstring(), c.theirs);
        EXPECT_EQ(fromWxString(wxString(c.theirs)).str(), c.ours);
    }
}

TEST(WxString, LoneSurrogatesBecomeReplacementCharacters) {
    const Case cases[] = {
        {"lone high at end", u"a\xd800", L"a\ufffd"},
        {"lone low", u"\xdc00z", L"\ufffdz"},
        {"high before text", u"\xd800x", L"\ufffdx"},
        {"two highs then low", u"\xd800\xd800\xdc00", L"\ufffd\U00010000"},
        {"reversed pair", u"\xdc00\xd800", L"\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWxString(String(c.ours)).ToStdWstring(), c.theirs);
    }
}

TEST(WxString, UnrepresentableWideValuesBecomeReplacementCharacters) {
    const std::wstring invalid{static_cast<wchar_t>(0xD800), L'x', static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(fromWxString(wxString(invalid)).str(), u"\ufffdx\ufffd");
}

}  // namespace
}  // namespace vorn::gui::wx
