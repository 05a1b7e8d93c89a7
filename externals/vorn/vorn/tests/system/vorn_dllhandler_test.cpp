#include "vorn/system/vorn_dllhandler.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

using CountUnloads = void (*)(int*);

const String testLibrary = String::fromUtf8(VORN_TEST_LIBRARY);

// Loads the test library into handler and has it count its unloads.
void loadCounting(DllHandler& handler, int& unloads) {
    ASSERT_TRUE(handler.load(testLibrary));
    const auto count = reinterpret_cast<CountUnloads>(handler.resolve("vornTestLibraryCountUnloadsIn"));
    ASSERT_NE(count, nullptr);
    count(&unloads);
}

}  // namespace

TEST(DllHandler, LoadsByAbsolutePathAndFreesWhatItHeld) {
    int unloads = 0;
    {
        DllHandler handler;
        loadCounting(handler, unloads);
        EXPECT_EQ(handler.resolve("noSuchExport"), nullptr);
        // Loading again frees the library first, so it is really unloaded.
        int secondUnloads = 0;
        loadCounting(handler, secondUnloads);
        EXPECT_EQ(unloads, 1);
        handler.free();
        EXPECT_EQ(secondUnloads, 1);
        EXPECT_EQ(handler.resolve("vornTestLibraryCountUnloadsIn"), nullptr);
        handler.free();
        loadCounting(handler, unloads);
    }
    EXPECT_EQ(unloads, 2);
}

TEST(DllHandler, RefusesNamesThatWouldBeSearchedFor) {
    DllHandler handler;
    int unloads = 0;
    loadCounting(handler, unloads);
    for (const char* name : {"", "libc.so.6", "vorn_system_testlibrary.so", "./libvorn_system_testlibrary.so"}) {
        EXPECT_FALSE(handler.load(name)) << name;
        EXPECT_EQ(handler.resolve("vornTestLibraryCountUnloadsIn"), nullptr) << name;
    }
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(handler.load("/nonexistent/library.so"));
}
