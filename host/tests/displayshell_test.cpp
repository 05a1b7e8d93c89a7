#include "displayshell.h"

#include <gtest/gtest.h>

TEST(ShellButton, StatesFromBreakpoints) {
    struct Case {
        std::vector<double> breakpoints;
        std::uint32_t value;
        std::uint16_t state;
    };
    const Case cases[] = {
        {{}, 7, 2},
        {{0, 100, 200}, 0, 0},   {{0, 100, 200}, 100, 0}, {{0, 100, 200}, 150, 1}, {{0, 100, 200}, 250, 2},
        {{200, 100, 0}, 250, 0}, {{200, 100, 0}, 150, 0}, {{200, 100, 0}, 50, 1},  {{200, 100, 0}, 0, 2},
        {{0, 100, 50}, 60, 0},   {{0, 100, 50}, 120, 2},
    };
    for (const Case& c : cases) {
        ShellButton button;
        button.states = 3;
        button.breakpoints = c.breakpoints;
        button.classifyBreakpoints();
        EXPECT_EQ(button.stateFor(c.value), c.state) << c.value << " with " << c.breakpoints.size() << " breakpoints";
    }
}
