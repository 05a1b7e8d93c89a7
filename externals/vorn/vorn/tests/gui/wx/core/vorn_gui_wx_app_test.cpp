#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include "testsupport/capturelog.h"
#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_osrelease.h"
#include "vorn/system/vorn_thread.h"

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

TEST(WxApp, SystemColourChangesOfTheTopWindowAreAnnouncedOnce) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "top");
    auto* child = new wxPanel(frame);
    App::instance()->SetTopWindow(frame);
    int announced = 0;
    GuardedObject receiver;
    App::systemColoursChanged().connect(
        [&] {
            ++announced;
            // A change announced while announcing is not announced again.
            wxSysColourChangedEvent nested;
            frame->GetEventHandler()->ProcessEvent(nested);
        },
        &receiver);
    wxSysColourChangedEvent event;
    frame->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(announced, 1);
    // The top window passes it on to its children; they announce nothing.
    wxSysColourChangedEvent forChild;
    child->GetEventHandler()->ProcessEvent(forChild);
    EXPECT_EQ(announced, 1);
    App::instance()->SetTopWindow(nullptr);
    frame->Destroy();
}

TEST(WxApp, RestartNeedsTheTopWindowToClose) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "stays");
    frame->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    App::instance()->SetTopWindow(frame);
    EXPECT_FALSE(App::instance()->requestRestart());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    App::instance()->SetTopWindow(nullptr);
    frame->Destroy();
}

// The desktop toolkit's preference, read back from GTK itself.
class GtkDarkPreference {
public:
    GtkDarkPreference()
        : getDefault_(reinterpret_cast<void* (*)()>(::dlsym(RTLD_DEFAULT, "gtk_settings_get_default"))),
          get_(reinterpret_cast<void (*)(void*, const char*, ...)>(::dlsym(RTLD_DEFAULT, "g_object_get"))),
          set_(reinterpret_cast<void (*)(void*, const char*, ...)>(::dlsym(RTLD_DEFAULT, "g_object_set"))) {}
    bool available() const { return getDefault_ != nullptr && get_ != nullptr && set_ != nullptr; }
    bool get() const {
        int dark = 0;
        get_(getDefault_(), name, &dark, static_cast<void*>(nullptr));
        return dark != 0;
    }
    void set(bool dark) const { set_(getDefault_(), name, dark ? 1 : 0, static_cast<void*>(nullptr)); }

private:
    static constexpr const char* name = "gtk-application-prefer-dark-theme";
    void* (*getDefault_)();
    void (*get_)(void*, const char*, ...);
    void (*set_)(void*, const char*, ...);
};

TEST(WxApp, DarkWindowClassesAskGtkForItsDarkVariantUnderTheDarkThemeOnly) {
    const GtkDarkPreference preference;
    ASSERT_TRUE(preference.available());
    preference.set(false);
    App::setDarkTheme(false);
    App::applyDarkWindowClasses();
    EXPECT_FALSE(preference.get());
    App::setDarkTheme(true);
    App::applyDarkWindowClasses();
    EXPECT_TRUE(preference.get());
    App::setDarkTheme(false);
    preference.set(false);
}

TEST(WxApp, SystemInfoIsFiveLines) {
    const testsupport::CaptureLog log;
    App::instance()->logSystemInfo();
    ASSERT_EQ(log.size(), 5u);
    const std::string name = toUtf8(fromWxString(App::instance()->GetAppDisplayName()));
    const std::string word = sizeof(void*) == 8 ? " (64 Bit)" : " (32 Bit)";
    EXPECT_TRUE(log.entries()[0].ends_with("<Info> :" + name + " Version: 2.3.17.512" + word)) << log.entries()[0];
    EXPECT_TRUE(std::regex_search(log.entries()[1], std::regex("<Info> :Linux [0-9]+\\.[0-9]+\\.[0-9]+$")))
        << log.entries()[1];
    const String pretty = systemOsRelease().prettyName;
    if (!pretty.isEmpty()) {
        EXPECT_TRUE(log.entries()[2].ends_with("<Info> :" + toUtf8(pretty))) << log.entries()[2];
    }
#if defined(__x86_64__)
    // Every x86-64 processor has both.
    EXPECT_TRUE(log.entries()[3].ends_with("<Info> :SSE Supported: Yes"));
    EXPECT_TRUE(log.entries()[4].ends_with("<Info> :SSE2 Supported: Yes"));
#endif
}

class Sleeper : public Thread {
public:
    explicit Sleeper(std::atomic<int>& ended) : ended_(ended) {}

protected:
    void run() override {
        while (isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++ended_;
    }

private:
    std::atomic<int>& ended_;
};

TEST(WxApp, AReplacedWorkerThreadIsStopped) {
    std::atomic<int> ended{0};
    for (int i = 0; i < 2; ++i) {
        auto worker = std::make_unique<Sleeper>(ended);
        worker->start();
        App::instance()->setWorkerThread(std::move(worker));
    }
    EXPECT_EQ(ended, 1);
    App::instance()->setWorkerThread(nullptr);
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace vorn::gui::wx
