#include "vorn/base/vorn_scopeguards.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace vorn;

TEST(ScopeGuards, RestorerUndoesAlsoOnUnwinding) {
    bool busy = false;
    std::int32_t setting = 7;
    try {
        ValueRestorer<bool> guard(busy, true);
        ValueRestorer<std::int32_t> settingGuard(setting, 42);
        EXPECT_TRUE(busy);
        EXPECT_EQ(setting, 42);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(busy);
    EXPECT_EQ(setting, 7);
}

TEST(ScopeGuards, StackScopesPopTheirEntry) {
    int object = 0;
    loadPointerStack().push_back(&object);
    auto shared = std::make_shared<int>(1);
    loadSharedPointerStack().push_back(shared);
    {
        PointerStackScope pointerScope;
        SharedPointerStackScope sharedScope;
    }
    EXPECT_TRUE(loadPointerStack().empty());
    EXPECT_TRUE(loadSharedPointerStack().empty());
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(ScopeGuards, QuietDepthIsPerThread) {
    using namespace vorn::gui::wx;
    {
        QuietScope outer;
        QuietScope inner;
        EXPECT_EQ(quietMessageDepth(), 2);
        int other = -1;
        std::thread([&] { other = quietMessageDepth(); }).join();
        EXPECT_EQ(other, 0);
    }
    EXPECT_EQ(quietMessageDepth(), 0);
}
