#include <gtest/gtest.h>

#include "vorn/base/vorn_jsontext.h"

namespace {

TEST(JsonText, EscapesAStringBody) {
    struct Case {
        const char16_t* text;
        const char16_t* escaped;
    };
    for (const auto& c :
         {Case{u"plain /~\x7F", u"plain /~\x7F"}, Case{u"q\"b\\", u"q\\\"b\\\\"}, Case{u"\t\n\r", u"\\t\\n\\r"},
          Case{u"\x01\x1F\b\f", u"\\u0001\\u001F\\u0008\\u000C"}, Case{u"\u00E9\u20AC", u"\\u00E9\\u20AC"},
          Case{u"\U0001D11E", u"\\uD834\\uDD1E"}, Case{u"", u""}}) {
        EXPECT_EQ(vorn::escapeJsonString(vorn::String(c.text)), vorn::String(c.escaped));
    }
}

}  // namespace
