#pragma once

// What the test plug-in records, read by the tests through its extra export.

#include <cstdint>

struct TestPluginState {
    std::int32_t inits;
    std::int32_t closes;
    std::int32_t boots;
    std::int64_t ticks;
    std::int64_t loops;
    std::int32_t frames;
    std::int32_t canInterrupts;
    std::uint32_t lastCanId;
    std::uint8_t lastCanLength;
    std::uint8_t lastCanData[8];
    std::int32_t notifies;
    std::int32_t parameterRequests;
    std::int32_t lastKind;
    std::int32_t lastId;
    std::int64_t lastValue;
    std::int64_t lastExtra;
    std::uint8_t bootSetupHead[16];  // region 1 at the setup area, read at boot
    char fsroot[256];
    char shellName[64];   // answered for the shell library name; empty: TestPanel.shell (absent)
    char setupName[256];  // answered for 8005 once a root is set; empty: setup/current.bin
};

using TestPluginStateFunction = TestPluginState* (*)();

// The display the plug-in reports and the pattern it draws.
inline constexpr std::uint32_t testDisplayWidth = 64;
inline constexpr std::uint32_t testDisplayHeight = 48;
inline constexpr std::uint32_t testSetupAreaOffset = 0x100000;
inline constexpr std::uint32_t testSetupMemorySize = 0x10000000;
inline constexpr std::uint8_t testReportPort = 7;

// Row 0 starts with the setup area's first bytes as read at boot, three a
// pixel (blue, green, red), so a picture shows where the setup landed.
inline constexpr std::uint32_t testSetupPixels = 6;

inline std::uint32_t testSetupPixel(const std::uint8_t* head, std::uint32_t k) {
    std::uint32_t pixel = 0xFF000000u;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t at = 3 * k + i;
        pixel |= std::uint32_t{at < 16 ? head[at] : std::uint8_t{0}} << (8 * i);
    }
    return pixel;
}

inline std::uint32_t testPatternPixel(std::uint32_t x, std::uint32_t y) {
    return 0xFF000000u | ((x & 0xFFu) << 16) | ((y & 0xFFu) << 8) | 0x5Au;
}
