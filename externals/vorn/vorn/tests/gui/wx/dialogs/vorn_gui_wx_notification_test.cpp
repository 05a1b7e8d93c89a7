#include "vorn/gui/wx/dialogs/vorn_gui_wx_notification.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/capturelog.h"
#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx {
namespace {

using vorn::testing::runEventLoopUntil;

// One main window for the whole run: the controller takes only one.
wxFrame& mainWindow() {
    static wxFrame* frame = [] {
        auto* made = new wxFrame(nullptr, wxID_ANY, "main window", wxPoint(40, 40), wxSize(800, 600));
        made->Show();
        NotificationController::instance().setMainWindow(made);
        return made;
    }();
    return *frame;
}

wxWindow* popupOf(const Notification& notification) {
    return notification.panel ? notification.panel->GetParent() : nullptr;
}

Button* buttonLabelled(wxWindow& window, const wxString& label) {
    for (wxWindow* child : window.GetChildren()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button != nullptr && button->GetLabel() == label) {
            return button;
        }
    }
    return nullptr;
}

void click(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow();
        ASSERT_TRUE(runEventLoopUntil([] { return mainWindow().IsShownOnScreen(); }));
    }

    void TearDown() override {
        NotificationController& controller = NotificationController::instance();
        while (!controller.notifications().empty()) {
            controller.notifications().front()->dismiss();
        }
        EXPECT_TRUE(runEventLoopUntil([] { return mainWindow().GetChildren().empty(); }));
    }

    NotificationController& controller = NotificationController::instance();
};

TEST_F(Notifications, PopUpsStackUpwardsFromTheCornerOldestLowest) {
    std::vector<std::shared_ptr<Notification>> posted{showInfo("<p>first</p>"), showWarning("<p>second</p>"),
                                                      showError("<p>third</p>")};
    const wxSize client = mainWindow().GetClientSize();
    const wxPoint corner = mainWindow().ClientToScreen(wxPoint(client.x - 1, client.y - 1));
    const int margin = static_cast<int>(scaleToDpi(&mainWindow(), 10u));
    const auto expectStacked = [&](const std::vector<std::shared_ptr<Notification>>& stack) {
        int bottom = corner.y - margin;
        for (const auto& notification : stack) {
            wxWindow* popup = popupOf(*notification);
            ASSERT_NE(popup, nullptr);
            const wxRect rect = popup->GetRect();
            EXPECT_EQ(rect.GetRight(), corner.x - margin - 1);
            EXPECT_EQ(rect.y, bottom - rect.height);
            bottom -= rect.height + margin;
        }
    };
    expectStacked(posted);
    for (const auto& notification : posted) {
        EXPECT_TRUE(notification->isVisible());
    }
    // The lowest goes; the others move down at the next change of the window.
    posted.front()->dismiss();
    posted.erase(posted.begin());
    mainWindow().Move(mainWindow().GetPosition());
    controller.relayout();
    expectStacked(posted);
    EXPECT_EQ(controller.notifications().size(), 2u);
}

TEST_F(Notifications, AutoCloseFadesThePopUpOutAfterItsTime) {
    const std::shared_ptr<Notification> closing = showInfo("closes");
    const std::shared_ptr<Notification> staying = showInfo("stays");
    closing->setAutoClose(200);
    staying->setAutoClose(0);
    wxWeakRef<wxWindow> closingPopup = popupOf(*closing);
    const wxStopWatch watch;
    ASSERT_TRUE(runEventLoopUntil([&closingPopup] { return !closingPopup; }));
    // Shown for its time, then faded out.
    EXPECT_GE(watch.Time(), 200 + NotificationPanel::fadeMs);
    EXPECT_TRUE(staying->isVisible());
    // Gone from the list with its pop-up.
    EXPECT_EQ(controller.notifications().size(), 1u);
    EXPECT_EQ(controller.find(""), staying);
}

TEST_F(Notifications, AKeyFindsTheNotificationPostedBefore) {
    for (int post = 0; post < 2; ++post) {
        if (!controller.find("TrackDbModel/error")) {
            showError("<p>Track database failed</p>")->key = "TrackDbModel/error";
        }
    }
    EXPECT_EQ(controller.notifications().size(), 1u);
    EXPECT_EQ(mainWindow().GetChildren().size(), 1u);
    EXPECT_EQ(controller.find("TrackDbModel/erro"), nullptr);
}

TEST_F(Notifications, ActionButtonsRunTheirActionAndHighlightedOnesDismiss) {
    std::vector<std::string> ran;
    const std::shared_ptr<Notification> notification =
        showInfo("<h4>Setup Changed</h4><p>The simulation may not match the current setup.</p>",
                 {{"Later", "Keep it", [&ran] { ran.push_back("later"); }, false},
                  {"Reload", "Reload the setup", [&ran] { ran.push_back("reload"); }, true}});
    NotificationPanel* panel = notification->panel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(runEventLoopUntil([panel] { return !panel->isFading(); }));
    EXPECT_FALSE(vorn::testing::writeScreenshot(*panel->GetParent(), "dialogs-notification").empty());
    click(buttonLabelled(*panel, "Later"));
    EXPECT_EQ(controller.notifications().size(), 1u);
    click(buttonLabelled(*panel, "Reload"));
    EXPECT_EQ(ran, (std::vector<std::string>{"later", "reload"}));
    EXPECT_TRUE(controller.notifications().empty());
    EXPECT_FALSE(notification->panel);
    EXPECT_TRUE(panel->isFading());
}

TEST_F(Notifications, TheCloseButtonAndLinksReachTheirHandlers) {
    const std::shared_ptr<Notification> notification = showWarning("<p><a href=\"setup:open\">Open</a></p>");
    String target;
    notification->linkHandler = [&target](const String& href) { target = href; };
    NotificationPanel* panel = notification->panel.get();
    wxHtmlLinkEvent link(panel->textView()->GetId(), wxHtmlLinkInfo("setup:open"));
    link.SetEventObject(panel->textView());
    panel->textView()->ProcessWindowEvent(link);
    EXPECT_EQ(target, String("setup:open"));
    click(buttonLabelled(*panel, wxString()));
    EXPECT_TRUE(controller.notifications().empty());
}

TEST_F(Notifications, ResizingTheMainWindowQueuesOneRelayoutAtATime) {
    const std::shared_ptr<Notification> notification = showInfo("resize");
    for (int size = 0; size < 3; ++size) {
        wxSizeEvent event(wxSize(600 + size, 400));
        event.SetEventObject(&mainWindow());
        mainWindow().ProcessWindowEvent(event);
        EXPECT_TRUE(controller.isDeferredUpdatePending());
    }
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 1u);
    ASSERT_TRUE(runEventLoopUntil([this] { return !controller.isDeferredUpdatePending(); }));
}

TEST_F(Notifications, WithoutAnIconTheKindPicksOne) {
    const struct {
        std::function<std::shared_ptr<Notification>()> post;
        const char* icon;
    } cases[] = {
        {[] { return showError("e"); }, "error.png"},
        {[] { return showWarning("w"); }, "warning.png"},
        {[] { return showInfo("i"); }, "info.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // The test program has no images: the lookup's miss names the icon.
        const testsupport::CaptureLog log;
        c.post()->dismiss();
        EXPECT_EQ(log.matching(std::string("Resource not found: ") + c.icon).size(), 1u);
    }
}

TEST_F(Notifications, OnlyOneMainWindowIsTaken) {
    wxFrame other(nullptr, wxID_ANY, "other");
    EXPECT_THROW(controller.setMainWindow(&other), Exception);
    EXPECT_TRUE(controller.hasMainWindow());
}

}  // namespace
}  // namespace vorn::gui::wx
