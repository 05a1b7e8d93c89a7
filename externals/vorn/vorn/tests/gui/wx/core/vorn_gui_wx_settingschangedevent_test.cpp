#include "vorn/gui/wx/core/vorn_gui_wx_settingschangedevent.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/app/vorn_settings.h"
#include "vorn/signal/vorn_messagedelegateserver.h"

namespace vorn::gui::wx {
namespace {

using namespace std::chrono_literals;

TEST(WxSettingsChangedEvent, CloneKeepsTheType) {
    const SettingsChangedEvent event;
    const std::unique_ptr<wxEvent> copy(event.Clone());
    EXPECT_NE(dynamic_cast<SettingsChangedEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetEventType(), EVT_SETTINGS_CHANGED);
    EXPECT_EQ(copy->GetId(), 0);
}

TEST(WxSettingsChangedEvent, NoTopWindowDoesNothing) {
    ASSERT_EQ(wxTheApp->GetTopWindow(), nullptr);
    SettingsChangedEvent::broadcast();
    SettingsChangedEvent::broadcastDeferred();
    EXPECT_TRUE(testing::runEventLoopUntil([] { return MessageDelegateServer::instance().pendingCount() == 0; }));
}

// A top window with one child; both count the broadcasts they receive.
class WxSettingsBroadcast : public ::testing::Test {
protected:
    WxSettingsBroadcast() {
        wxTheApp->SetTopWindow(frame_);
        // Neither handler skips, so a parent would see a propagated copy.
        child_->Bind(EVT_SETTINGS_CHANGED, [this](SettingsChangedEvent&) { ++childSeen_; });
        frame_->Bind(EVT_SETTINGS_CHANGED, [this](SettingsChangedEvent&) { ++frameSeen_; });
    }
    ~WxSettingsBroadcast() override { frame_->Destroy(); }

    // Runs until the delegates are delivered, then a little longer.
    static void deliver() {
        ASSERT_TRUE(testing::runEventLoopUntil([] { return MessageDelegateServer::instance().pendingCount() == 0; }));
        testing::runEventLoopUntil([] { return false; }, 50ms);
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "settings");
    wxPanel* child_ = new wxPanel(frame_);
    int childSeen_ = 0;
    int frameSeen_ = 0;
};

TEST_F(WxSettingsBroadcast, DeferredFromAnyThread) {
    std::thread([] { SettingsChangedEvent::broadcastDeferred(); }).join();
    EXPECT_EQ(childSeen_, 0) << "not before the GUI thread runs it";
    deliver();
    EXPECT_EQ(childSeen_, 1);
    EXPECT_EQ(frameSeen_, 1);
}

// The App connects the store's change broadcast when the toolkit starts.
TEST_F(WxSettingsBroadcast, EachStoreChangeReachesTheWindowsOnce) {
    const auto file = std::filesystem::temp_directory_path() / "broadcast_settings.xml";
    Settings store;
    store.setPath(String::fromUtf8(file.string()));
    bool saved = false;
    store.saved().connect([&saved] { saved = true; });

    for (int change = 1; change <= 2; ++change) {
        saved = false;
        store.setValue("units/speed", Variant(change));
        ASSERT_TRUE(testing::runEventLoopUntil([&saved] { return saved; }));
        deliver();
        EXPECT_EQ(childSeen_, change);
        EXPECT_EQ(frameSeen_, change);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
