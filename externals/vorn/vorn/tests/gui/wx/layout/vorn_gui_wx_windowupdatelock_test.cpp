#include "vorn/gui/wx/layout/vorn_gui_wx_windowupdatelock.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <optional>

namespace vorn::gui::wx {
namespace {

TEST(WxWindowUpdateLock, OnlyTheOutermostLockFreezesAndThaws) {
    auto* outerWindow = new wxFrame(nullptr, wxID_ANY, "outer");
    auto* innerWindow = new wxFrame(nullptr, wxID_ANY, "inner");
    {
        WindowUpdateLock outer(outerWindow);
        EXPECT_TRUE(outerWindow->IsFrozen());
        {
            WindowUpdateLock inner(innerWindow);
            WindowUpdateLock none(nullptr);
            EXPECT_FALSE(innerWindow->IsFrozen());
        }
        EXPECT_TRUE(outerWindow->IsFrozen());
    }
    EXPECT_FALSE(outerWindow->IsFrozen());
    {
        WindowUpdateLock again(innerWindow);
        EXPECT_TRUE(innerWindow->IsFrozen());
    }
    EXPECT_FALSE(innerWindow->IsFrozen());

    // A window destroyed while locked is not touched at the end, and the
    // count still returns to zero.
    std::optional<WindowUpdateLock> lock;
    lock.emplace(new wxPanel(outerWindow));
    outerWindow->DestroyChildren();
    lock.reset();
    WindowUpdateLock after(outerWindow);
    EXPECT_TRUE(outerWindow->IsFrozen());
    outerWindow->Destroy();
    innerWindow->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
