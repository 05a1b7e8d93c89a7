#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <vector>

namespace vorn::gui::wx::testing {

// A shown frame that the controls under test live in.
class KnobsTest : public ::testing::Test {
protected:
    KnobsTest() : frame_(new wxFrame(nullptr, wxID_ANY, "knobs", wxDefaultPosition, wxSize(360, 240))) {
        frame_->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame_->Show();
    }
    ~KnobsTest() override { frame_->Destroy(); }

    // Adds window to the frame's column and lays it out.
    template <class W>
    W* add(W* window) {
        frame_->GetSizer()->Add(window, 0, wxEXPAND | wxALL, 4);
        frame_->Layout();
        return window;
    }

    wxFrame* frame_;
};

// What the user types replaces the edit's text.
inline void typeText(TextEdit& edit, const String& text) {
    edit.Remove(0, edit.GetLastPosition());
    edit.WriteText(toWxString(text));
}

inline void pressEnter(TextEdit& edit) {
    wxCommandEvent event(wxEVT_TEXT_ENTER, edit.GetId());
    event.SetEventObject(&edit);
    edit.HandleWindowEvent(event);
}

// A mouse event at (x, y) of window, with the modifiers given.
inline void sendMouse(wxWindow& window, wxEventType type, int x, int y, bool shift = false, bool control = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetShiftDown(shift);
    event.SetControlDown(control);
    event.SetEventObject(&window);
    window.HandleWindowEvent(event);
}

// A key as the toolkit's character event on window.
inline void pressKey(wxWindow& window, int keyCode, wxEventType type = wxEVT_CHAR) {
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.SetEventObject(&window);
    window.HandleWindowEvent(event);
}

// Every value a signal carries, in order.
template <class T, class SignalT>
std::vector<T>& record(SignalT& signal, std::vector<T>& values) {
    signal.connect([&values](T value) { values.push_back(value); });
    return values;
}

}  // namespace vorn::gui::wx::testing
