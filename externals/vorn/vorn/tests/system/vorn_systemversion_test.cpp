#include "vorn/system/vorn_systemversion.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

using namespace vorn;

TEST(SystemVersion, KernelReleasesAreReadToTheirNumbers) {
    struct Case {
        const char* release;
        bool valid;
        KernelVersion version;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", true, {6, 1, 0}},
        {"5.10.209", true, {5, 10, 209}},
        {"5.3", true, {5, 3, 0}},
        {"6", true, {6, 0, 0}},
        {"4.19.0.7", true, {4, 19, 0}},
        {"5.x", true, {5, 0, 0}},
        {"", false, {}},
        {"Linux", false, {}},
        {"99999999999.1", false, {}},
    };
    for (const Case& c : cases) {
        KernelVersion version{9, 9, 9};
        EXPECT_EQ(parseKernelRelease(c.release, version), c.valid) << c.release;
        if (c.valid) {
            EXPECT_EQ(version, c.version) << c.release;
        }
    }
    EXPECT_LT((KernelVersion{5, 2, 99}), requiredKernel);
    EXPECT_GT((KernelVersion{5, 10, 0}), requiredKernel);
}

TEST(SystemVersion, QueriesAnswerForTheRunningSystem) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    KernelVersion expected;
    ASSERT_TRUE(parseKernelRelease(names.release, expected));
    KernelVersion running;
    ASSERT_TRUE(kernelVersion(running));
    EXPECT_EQ(running, expected);
    EXPECT_EQ(isWindowsVistaOrLater(), running >= requiredKernel);
    EXPECT_EQ(isWindows81OrLater(), running >= requiredKernel);
    EXPECT_EQ(isProcessElevated(), ::geteuid() == 0);
}
