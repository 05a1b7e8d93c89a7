// How the App reports an exception nobody handled, and that one reaching the
// main loop leaves it.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/base/vorn_nonfatalexception.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"

namespace vorn::gui::wx {
namespace {

void reportFrom(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        App::instance()->reportUnhandledException();
    }
}

// Every box shown, answered as the test says.
class UnhandledException : public ::testing::Test {
protected:
    std::vector<MessageBoxRequest> boxes;
    int answer = wxID_IGNORE;
    MessageBoxPresenterScope presenter{[this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return answer;
    }};
};

TEST_F(UnhandledException, NonFatalOnesAreAWarning) {
    reportFrom([] { throw NonFatalException("The disk is full."); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, String("The disk is full."));
    EXPECT_EQ(boxes[0].caption, String("Error"));
    EXPECT_EQ(boxes[0].style, wxOK | wxICON_WARNING);
    EXPECT_FALSE(boxes[0].abortRetryIgnore);
}

TEST_F(UnhandledException, OthersAskWhetherToAbortRetryOrIgnore) {
    const struct {
        std::function<void()> thrower;
        String what;
        const char* type;
    } cases[] = {
        {[] { throw std::runtime_error("boom"); }, "boom", "std::runtime_error"},
        {[] { throw std::out_of_range("index 7"); }, "index 7", "std::out_of_range"},
        // Our own keep their text as it was, not as the narrow what().
        {[] { throw Exception(String::fromUtf8("Größe Ω")); }, String::fromUtf8("Größe Ω"), "vorn::Exception"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        reportFrom(c.thrower);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message, String("An exception occurred:\r\n") + c.what + "\r\n\r\nType:\r\n" + c.type +
                                        "\r\n\r\nPress \"Abort\" to terminate the program,\r\n\"Retry\" to exit the "
                                        "program normally and \"Ignore\" to try to continue.");
        EXPECT_EQ(boxes[0].caption, String("Unhandled exception"));
        EXPECT_EQ(boxes[0].style, wxICON_ERROR);
        EXPECT_TRUE(boxes[0].abortRetryIgnore);
    }
}

TEST_F(UnhandledException, WhatItCannotReportIsRethrown) {
    EXPECT_THROW(reportFrom([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_THROW(reportFrom([] { throw 42; }), int);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UnhandledException, RetryClosesTheTopWindowAndIgnoreGoesOn) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "top");
    App::instance()->SetTopWindow(frame);
    answer = wxID_IGNORE;
    reportFrom([] { throw std::runtime_error("go on"); });
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));

    answer = wxID_RETRY;
    reportFrom([] { throw std::runtime_error("end"); });
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_TRUE(testing::runEventLoopUntil([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
}

#if !defined(__SANITIZE_THREAD__)
TEST_F(UnhandledException, AbortOrAnyOtherAnswerEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int ending : {wxID_ABORT, wxID_OK}) {
        answer = ending;
        EXPECT_DEATH(reportFrom([] { throw std::runtime_error("fatal"); }), "");
    }
}
#endif

TEST(WxAppMainLoop, AnExceptionLeavesTheLoop) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "throws");
    frame->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { throw std::runtime_error("from a handler"); });
    wxGUIEventLoop loop;
    // As the toolkit delivers window events: through SafelyProcessEvent.
    wxTheApp->CallAfter([frame] {
        wxCommandEvent event(wxEVT_BUTTON);
        frame->HandleWindowEvent(event);
    });
    // Only reached when the exception was swallowed; disarmed afterwards.
    auto armed = std::make_shared<bool>(true);
    wxTheApp->CallAfter([armed] {
        if (*armed) {
            wxEventLoopBase::GetActive()->Exit();
        }
    });
    EXPECT_THROW(loop.Run(), std::runtime_error);
    *armed = false;
    wxTheApp->ProcessPendingEvents();
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
