#pragma once

#include <type_traits>  // <wx/weakref.h> needs it first

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <functional>

#include "testsupport/wx/vorn_wxtestsupport.h"

// Drives modal dialogs from inside their own modal loop.
namespace vorn::gui::wx::testing {

// The modal dialog shown last, or null.
inline wxDialog* modalDialog() {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal()) {
            found = dialog;
        }
    }
    return found;
}

// Runs step on the next modal dialog once its loop runs.
inline void whenModal(std::function<void(wxDialog&)> step) {
    wxTheApp->CallAfter([step = std::move(step)]() mutable {
        if (wxDialog* dialog = modalDialog()) {
            step(*dialog);
        } else {
            whenModal(std::move(step));
        }
    });
}

// Clicks the button with id somewhere inside window, as the user would.
inline bool clickButton(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    if (button == nullptr) {
        return false;
    }
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    return true;
}

// A key event of type with keyCode, sent to window as the toolkit would.
inline void sendKey(wxWindow& window, wxEventType type, int keyCode) {
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// A test with a frame on screen, gone again at its end.
class ShownFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame->Show();
        ASSERT_TRUE(vorn::testing::runEventLoopUntil([this] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override {
        const wxWeakRef<wxFrame> watched = frame;
        frame->Destroy();
        EXPECT_TRUE(vorn::testing::runEventLoopUntil([&watched] { return !watched; }));
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "dialogs", wxPoint(80, 60), wxSize(600, 400));
};

}  // namespace vorn::gui::wx::testing
