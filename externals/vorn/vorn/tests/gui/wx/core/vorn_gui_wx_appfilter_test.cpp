// The App's global event filters and its focus and activation bookkeeping,
// fed with synthetic events (real focus is not deterministic under Xvfb).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <utility>
#include <vector>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_globaleventfilter.h"

namespace vorn::gui::wx {
namespace {

// A filter that records its calls and answers as told.
struct RecordingFilter {
    std::vector<int>* calls;
    int id;
    int answer = -1;
    GlobalEventFilter* removesOnCall = nullptr;

    static int filter(void* object, wxEvent&) {
        auto* self = static_cast<RecordingFilter*>(object);
        self->calls->push_back(self->id);
        if (self->removesOnCall != nullptr) {
            self->removesOnCall->remove();
        }
        return self->answer;
    }
};

class AppFilters : public ::testing::Test {
protected:
    int filterEvent() {
        wxCommandEvent event(wxEVT_BUTTON);
        return App::instance()->FilterEvent(event);
    }

    std::vector<int> calls;
    RecordingFilter a{&calls, 1};
    RecordingFilter b{&calls, 2};
    GlobalEventFilter entryA{&a, &RecordingFilter::filter};
    GlobalEventFilter entryB{&b, &RecordingFilter::filter};
};

TEST_F(AppFilters, NewestFirstAndAPresentPairMovesToTheFront) {
    ASSERT_TRUE(entryA.install());
    ASSERT_TRUE(entryB.install());
    EXPECT_EQ(filterEvent(), -1);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));

    calls.clear();
    App::instance()->addEventFilter(&a, &RecordingFilter::filter);
    EXPECT_EQ(filterEvent(), -1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(AppFilters, TheFirstAnswerOtherThanGoOnWins) {
    entryA.install();
    entryB.install();
    for (const int answer : {0, 1}) {
        calls.clear();
        b.answer = answer;
        EXPECT_EQ(filterEvent(), answer);
        EXPECT_EQ(calls, (std::vector<int>{2}));
    }
}

TEST_F(AppFilters, RemovedFiltersAreNotAskedAndKnowIt) {
    entryA.install();
    entryB.install();
    EXPECT_TRUE(entryA.isInstalled());
    entryA.remove();
    EXPECT_FALSE(entryA.isInstalled());
    EXPECT_TRUE(entryB.isInstalled());
    filterEvent();
    EXPECT_EQ(calls, (std::vector<int>{2}));

    calls.clear();
    {
        RecordingFilter scoped{&calls, 3};
        GlobalEventFilter entry(&scoped, &RecordingFilter::filter);
        entry.install();
    }
    filterEvent();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

// Its owner may be gone once another filter removed it during the same event.
TEST_F(AppFilters, AFilterRemovedDuringTheWalkIsNotAsked) {
    entryA.install();
    entryB.install();
    b.removesOnCall = &entryA;
    filterEvent();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_FALSE(entryA.isInstalled());
}

class AppFocus : public ::testing::Test {
protected:
    AppFocus() {
        frame = new wxFrame(nullptr, wxID_ANY, "focus");
        first = new wxPanel(frame);
        second = new wxPanel(frame);
        App::instance()->focusChanged.connect(
            [this](wxWindow* previous, wxWindow* current) { changes.emplace_back(previous, current); }, &receiver);
        App::instance()->activated.connect([this](bool active) { activations.push_back(active); }, &receiver);
    }
    ~AppFocus() override { frame->Destroy(); }

    static int focus(wxEventType type, wxWindow* object, wxWindow* other) {
        wxFocusEvent event(type);
        event.SetEventObject(object);
        event.SetWindow(other);
        return App::instance()->FilterEvent(event);
    }

    using Change = std::pair<wxWindow*, wxWindow*>;
    GuardedObject receiver;
    wxFrame* frame;
    wxWindow* first;
    wxWindow* second;
    std::vector<Change> changes;
    std::vector<bool> activations;
};

TEST_F(AppFocus, FocusEventsReportPreviousAndCurrentOnceEachChange) {
    EXPECT_EQ(focus(wxEVT_KILL_FOCUS, first, second), -1);
    EXPECT_EQ(focus(wxEVT_SET_FOCUS, second, first), -1);
    EXPECT_EQ(focus(wxEVT_SET_FOCUS, second, first), -1);
    focus(wxEVT_KILL_FOCUS, second, nullptr);
    EXPECT_EQ(changes, (std::vector<Change>{{first, second}, {second, nullptr}}));
}

TEST_F(AppFocus, ActivationIsAnnounced) {
    for (const bool active : {false, true}) {
        wxActivateEvent event(wxEVT_ACTIVATE_APP, active);
        EXPECT_EQ(App::instance()->FilterEvent(event), -1);
    }
    EXPECT_EQ(activations, (std::vector<bool>{false, true}));
}

TEST_F(AppFocus, AFilterThatDecidesStopsTheBookkeeping) {
    std::vector<int> calls;
    RecordingFilter swallow{&calls, 1, 0};
    GlobalEventFilter entry(&swallow, &RecordingFilter::filter);
    entry.install();
    EXPECT_EQ(focus(wxEVT_SET_FOCUS, first, second), 0);
    wxActivateEvent event(wxEVT_ACTIVATE_APP, true);
    EXPECT_EQ(App::instance()->FilterEvent(event), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(activations.empty());
}

}  // namespace
}  // namespace vorn::gui::wx
