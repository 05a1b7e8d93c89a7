#include <gtest/gtest.h>

#include "vorn_string.h"

TEST(Smoke, Builds) {
    EXPECT_EQ(vorn::String("x"), vorn::String(u"x"));
}
