#include <gtest/gtest.h>

#include "vorn/base/vorn_hex.h"

using namespace vorn;

TEST(HexDigit, LowerCaseDigitOfTheLowNibble) {
    const char* digits = "0123456789abcdef";
    for (unsigned v = 0; v < 64; ++v) {
        EXPECT_EQ(hexDigit(v), digits[v % 16]) << v;
    }
    EXPECT_EQ(hexDigit(26), 'a');
    EXPECT_EQ(hexDigit(0xFFFFFFFFu), 'f');
}
