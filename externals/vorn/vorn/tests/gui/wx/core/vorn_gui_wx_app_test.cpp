#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn::gui::wx {
namespace {

TEST(WxApp, TheTestApplicationIsTheInstance) {
    ASSERT_NE(App::instance(), nullptr);
    EXPECT_EQ(App::instance(), wxTheApp);
}

// The event loop wakes for posts from other threads and runs them there.
TEST(WxApp, PostsFromOtherThreadsRunOnTheGuiThread) {
    const auto gui = std::this_thread::get_id();
    int calls = 0;
    int emissions = 0;
    bool onGui = true;
    Signal<> signal;
    signal.connect([&] {
        ++emissions;
        onGui = onGui && std::this_thread::get_id() == gui;
    });
    std::thread([&] {
        postToMainThread([&] {
            ++calls;
            onGui = onGui && std::this_thread::get_id() == gui;
        });
        App::postToMainThread(signal.shared());
        App::postToMainThread(signal.shared());
    }).join();
    EXPECT_TRUE(testing::runEventLoopUntil([&] { return calls == 1 && emissions == 2; }));
    EXPECT_TRUE(onGui);
}

TEST(WxApp, BordersUnderTheDarkTheme) {
    constexpr long kOther = wxTAB_TRAVERSAL | wxCLIP_CHILDREN;
    const struct {
        long style;
        long panelLight, controlLight, panelDark, controlDark;
    } cases[] = {
        {0, 0, 0, 0, wxBORDER_SIMPLE},
        {kOther, kOther, kOther, kOther, kOther | wxBORDER_SIMPLE},
        {wxBORDER_THEME, wxBORDER_THEME, wxBORDER_THEME, wxBORDER_SIMPLE, wxBORDER_SIMPLE},
        {wxBORDER_THEME | kOther, wxBORDER_THEME | kOther, wxBORDER_THEME | kOther, wxBORDER_SIMPLE | kOther,
         wxBORDER_SIMPLE | kOther},
        {wxBORDER_SUNKEN, wxBORDER_SUNKEN, wxBORDER_SUNKEN, wxBORDER_SUNKEN, wxBORDER_SUNKEN},
        {wxBORDER_NONE, wxBORDER_NONE, wxBORDER_NONE, wxBORDER_NONE, wxBORDER_NONE},
        {wxBORDER_THEME | wxBORDER_SIMPLE, wxBORDER_THEME | wxBORDER_SIMPLE, wxBORDER_THEME | wxBORDER_SIMPLE,
         wxBORDER_THEME | wxBORDER_SIMPLE, wxBORDER_THEME | wxBORDER_SIMPLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        App::setDarkTheme(false);
        EXPECT_EQ(App::adjustPanelBorder(c.style), c.panelLight);
        EXPECT_EQ(App::adjustControlBorder(c.style), c.controlLight);
        App::setDarkTheme(true);
        EXPECT_EQ(App::adjustPanelBorder(c.style), c.panelDark);
        EXPECT_EQ(App::adjustControlBorder(c.style), c.controlDark);
    }
    App::setDarkTheme(false);
}

TEST(WxApp, ExitingIsEmittedByOnExit) {
    int emitted = 0;
    GuardedObject receiver;
    App::instance()->exiting.connect([&] { ++emitted; }, &receiver);
    App::instance()->OnExit();
    EXPECT_EQ(emitted, 1);
}

}  // namespace
}  // namespace vorn::gui::wx
