#pragma once

// Loads the test plug-in beside the host so a test can read what it recorded.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cstring>

#include "plugin/testplugin.h"

namespace quorrel {

class TestPluginFixture : public ::testing::Test {
protected:
    TestPluginFixture() {
        handle_ = ::dlopen(TEST_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle_, nullptr) << ::dlerror();
        auto stateOf = reinterpret_cast<TestPluginStateFunction>(::dlsym(handle_, "testplugin_state"));
        plugin = stateOf();
        std::memset(plugin, 0, sizeof *plugin);
    }
    ~TestPluginFixture() override { ::dlclose(handle_); }

    TestPluginState* plugin = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace quorrel
