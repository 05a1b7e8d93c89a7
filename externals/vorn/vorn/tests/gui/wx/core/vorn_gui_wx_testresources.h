#pragma once

#include <gtest/gtest.h>

#include <span>

#include "testsupport/capturelog.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"

namespace vorn::testing {

// The table generated from data/resources (see the core CMakeLists).
std::span<const gui::wx::EmbeddedResource> coreTestResources();

// Filling again changes nothing, so every test that needs them may fill.
inline void fillTestResources() {
    gui::wx::fillImageResources(coreTestResources());
}

// Tests of resource lookups: the resources filled, no miss logged yet, the
// log captured, and the light theme again afterwards.
class ResourceLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillTestResources();
        gui::wx::ResourceMissLog::instance().reset();
    }
    void TearDown() override { gui::wx::App::setDarkTheme(false); }

    testsupport::CaptureLog log_;
};

}  // namespace vorn::testing
