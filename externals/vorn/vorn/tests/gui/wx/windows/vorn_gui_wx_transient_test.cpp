#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_transientframe.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_transientwindow.h"

namespace vorn::gui::wx {
namespace {

using vorn::testing::runEventLoopUntil;

// Counts what reaches the hooks; may veto closing.
class CountingFrame : public TransientFrame {
public:
    explicit CountingFrame(wxWindow* parent) : TransientFrame(parent, popupStyle) {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (veto) {
                event.Veto();
            } else {
                event.Skip();
            }
        });
    }
    int filterMouseEvent(wxMouseEvent& event) override {
        ++mouseHooks;
        return TransientFrame::filterMouseEvent(event);
    }
    int filterKeyDown(wxKeyEvent& event) override {
        ++keyHooks;
        return TransientFrame::filterKeyDown(event);
    }
    int mouseHooks = 0;
    int keyHooks = 0;
    bool veto = false;
};

wxMouseEvent mouseAt(wxEventType type, wxWindow* window, wxPoint position) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(position);
    return event;
}

wxKeyEvent keyOn(wxWindow* window, int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(window);
    event.m_keyCode = code;
    return event;
}

wxActivateEvent appActivation(bool active) {
    return wxActivateEvent(wxEVT_ACTIVATE_APP, active);
}

wxMouseCaptureChangedEvent captureChange(wxWindow* window) {
    wxMouseCaptureChangedEvent event(window->GetId());
    event.SetEventObject(window);
    return event;
}

class WxTransient : public ::testing::Test {
protected:
    WxTransient()
        : main_(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(250, 200))),
          elsewhere_(new wxPanel(main_)) {
        main_->Show();
        runEventLoopUntil([this] { return main_->IsShownOnScreen(); });
    }
    ~WxTransient() override { main_->Destroy(); }

    // Sends event to target through the application's filters; true when a
    // handler of target saw it.
    static bool deliver(wxWindow* target, wxEvent& event) {
        bool reached = false;
        const auto seen = [&reached](wxEvent& e) {
            reached = true;
            e.Skip();
        };
        const wxEventTypeTag<wxEvent> type(event.GetEventType());
        target->Bind(type, seen);
        target->GetEventHandler()->ProcessEvent(event);
        target->Unbind(type, seen);
        return reached;
    }

    wxFrame* main_;
    wxPanel* elsewhere_;
};

TEST_F(WxTransient, FrameGoesWhenTheUserTurnsElsewhere) {
    const struct {
        const char* name;
        std::function<bool(CountingFrame&, wxWindow* inside, wxWindow* outside)> send;
        bool dismissed;
        bool reachesTarget;
        int mouseHooks;
        int keyHooks;
    } cases[] = {
        {"press inside",
         [](auto&, auto in, auto) {
             auto e = mouseAt(wxEVT_LEFT_DOWN, in, {5, 5});
             return deliver(in, e);
         },
         false, true, 1, 0},
        {"press outside",
         [](auto&, auto, auto out) {
             auto e = mouseAt(wxEVT_RIGHT_DOWN, out, {5, 5});
             return deliver(out, e);
         },
         true, true, 0, 0},
        {"double-click outside",
         [](auto&, auto, auto out) {
             auto e = mouseAt(wxEVT_LEFT_DCLICK, out, {5, 5});
             return deliver(out, e);
         },
         true, true, 0, 0},
        {"motion outside",
         [](auto&, auto, auto out) {
             auto e = mouseAt(wxEVT_MOTION, out, {5, 5});
             return deliver(out, e);
         },
         false, true, 1, 0},
        {"wheel outside",
         [](auto&, auto, auto out) {
             auto e = mouseAt(wxEVT_MOUSEWHEEL, out, {5, 5});
             return deliver(out, e);
         },
         false, true, 1, 0},
        {"release outside",
         [](auto&, auto, auto out) {
             auto e = mouseAt(wxEVT_LEFT_UP, out, {5, 5});
             return deliver(out, e);
         },
         false, true, 1, 0},
        {"escape",
         [](auto&, auto in, auto) {
             auto e = keyOn(in, WXK_ESCAPE);
             return deliver(in, e);
         },
         true, false, 0, 0},
        {"cancel key",
         [](auto&, auto in, auto) {
             auto e = keyOn(in, WXK_CANCEL);
             return deliver(in, e);
         },
         true, false, 0, 0},
        {"other key",
         [](auto&, auto in, auto) {
             auto e = keyOn(in, 'A');
             return deliver(in, e);
         },
         false, true, 0, 1},
        {"application inactive",
         [](auto&, auto, auto out) {
             auto e = appActivation(false);
             return deliver(out, e);
         },
         true, true, 0, 0},
        {"application active",
         [](auto&, auto, auto out) {
             auto e = appActivation(true);
             return deliver(out, e);
         },
         false, true, 0, 0},
        {"capture change inside",
         [](auto&, auto in, auto) {
             auto e = captureChange(in);
             return deliver(in, e);
         },
         false, true, 0, 0},
        {"capture change elsewhere",
         [](auto&, auto, auto out) {
             auto e = captureChange(out);
             return deliver(out, e);
         },
         true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = new CountingFrame(main_);
        auto* inside = new wxPanel(popup);
        popup->SetSize(400, 300, 120, 80);
        int closed = 0;
        popup->closed.connect([&closed](TransientFrame*) { ++closed; });
        popup->Show();
        ASSERT_TRUE(popup->isFilterActive());
        EXPECT_EQ(c.send(*popup, inside, elsewhere_), c.reachesTarget);
        EXPECT_EQ(!popup->IsShown(), c.dismissed);
        EXPECT_EQ(!popup->isFilterActive(), c.dismissed);
        // The close handling tells once, the hiding once more.
        EXPECT_EQ(closed, c.dismissed ? 2 : 0);
        EXPECT_EQ(popup->mouseHooks, c.mouseHooks);
        EXPECT_EQ(popup->keyHooks, c.keyHooks);
        popup->Destroy();
    }
}

TEST_F(WxTransient, VetoedCloseKeepsTheFrameAndItsFilter) {
    auto* popup = new CountingFrame(main_);
    popup->SetSize(400, 300, 120, 80);
    popup->Show();
    popup->veto = true;
    popup->dismiss();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->isFilterActive());

    // Registering twice registers once: one removal ends it.
    popup->setFilterActive(true);
    popup->setFilterActive(false);
    auto press = mouseAt(wxEVT_MOTION, elsewhere_, {1, 1});
    deliver(elsewhere_, press);
    EXPECT_EQ(popup->mouseHooks, 0);
    popup->veto = false;
    popup->setDestroyOnClose(true);
    wxWeakRef<wxWindow> alive(popup);
    popup->dismiss();
    EXPECT_TRUE(runEventLoopUntil([&] { return !alive; }));
}

void countDismissal(void* object) {
    ++*static_cast<int*>(object);
}

TEST_F(WxTransient, WindowGoesOnClicksFocusAndCaptureElsewhere) {
    const struct {
        const char* name;
        std::function<void(TransientWindow&, wxWindow* inside, wxWindow* outside)> act;
        bool dismissed;
    } cases[] = {
        {"press inside",
         [](auto&, auto in, auto) {
             auto e = mouseAt(wxEVT_LEFT_DOWN, in, {3, 3});
             deliver(in, e);
         },
         false},
        {"press outside",
         [](auto&, auto, auto out) {
             auto e = mouseAt(wxEVT_MIDDLE_DOWN, out, {3, 3});
             deliver(out, e);
         },
         true},
        {"focus inside", [](auto&, auto in, auto) { App::instance()->focusChanged.emit(nullptr, in); }, false},
        {"focus to no window", [](auto&, auto, auto) { App::instance()->focusChanged.emit(nullptr, nullptr); }, false},
        {"focus elsewhere", [](auto&, auto, auto out) { App::instance()->focusChanged.emit(nullptr, out); }, true},
        {"capture change inside",
         [](auto&, auto in, auto) {
             auto e = captureChange(in);
             deliver(in, e);
         },
         false},
        {"capture change elsewhere",
         [](auto&, auto, auto out) {
             auto e = captureChange(out);
             deliver(out, e);
         },
         true},
        {"application inactive",
         [](auto&, auto, auto out) {
             auto e = appActivation(false);
             deliver(out, e);
         },
         true},
        {"escape without owner",
         [](auto& popup, auto, auto) {
             auto e = keyOn(&popup, WXK_ESCAPE);
             popup.GetEventHandler()->ProcessEvent(e);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = new TransientWindow(main_, wxBORDER_SIMPLE);
        auto* inside = new wxPanel(popup);
        popup->SetSize(400, 300, 120, 80);
        int dismissals = 0;
        popup->dismissed = {&dismissals, countDismissal};
        popup->popup();
        c.act(*popup, inside, elsewhere_);
        EXPECT_EQ(!popup->IsShown(), c.dismissed);
        EXPECT_EQ(dismissals, c.dismissed ? 1 : 0);
        popup->Destroy();
    }
}

TEST_F(WxTransient, OwnerThatHandlesEscapeKeepsItFromDismissingTwice) {
    int ownerKeys = 0;
    elsewhere_->Bind(wxEVT_KEY_DOWN, [&ownerKeys](wxKeyEvent&) { ++ownerKeys; });
    auto* popup = new TransientWindow(elsewhere_, main_);
    int dismissals = 0;
    popup->dismissed = {&dismissals, countDismissal};
    popup->popup();
    auto escape = keyOn(popup, WXK_ESCAPE);
    popup->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(ownerKeys, 1);
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(popup->IsShown());
    popup->Destroy();
}

TEST(PopupPlacement, OpensWhereThereIsRoomWithinTheDisplay) {
    const wxRect area(0, 0, 1000, 800);
    const wxRect upper(0, -600, 1000, 600);
    const struct {
        const char* name;
        int width;
        int height;
        wxRect anchor;
        wxRect area;
        wxRect expected;
    } cases[] = {
        {"below, overlapping the last row", 250, 300, {100, 100, 150, 20}, area, {100, 119, 250, 300}},
        {"above near the bottom", 250, 300, {100, 700, 150, 20}, area, {100, 400, 250, 300}},
        {"never narrower than the anchor", 50, 100, {10, 10, 300, 20}, area, {10, 29, 300, 100}},
        {"never narrower than 200", 50, 100, {10, 10, 40, 20}, area, {10, 29, 200, 100}},
        {"limited to the room", 250, 5000, {100, 100, 150, 20}, area, {100, 119, 250, 681}},
        {"pushed left at the right edge", 250, 100, {900, 100, 50, 20}, area, {749, 119, 250, 100}},
        {"never left of the area", 1200, 100, {900, 100, 50, 20}, area, {0, 119, 1200, 100}},
        {"on a display above the first", 250, 400, {100, -100, 150, 20}, upper, {100, -500, 250, 400}},
        {"limited by that display", 250, 900, {100, -100, 150, 20}, upper, {100, -600, 250, 500}},
        {"anchor taller than the area: no negative height", 250, 100, {100, -10, 150, 900}, area, {100, -10, 250, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(popupRect(c.width, c.height, c.anchor, c.area), c.expected);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
