#pragma once

#include <wx/window.h>

#include <functional>

#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"

namespace vorn::gui::wx {

// Where the current panel is looked for when the focus is in none (the
// designer: the page its configure tab shows); empty: nowhere.
using PanelFallback = std::function<wxWindow*()>;

// The panel of class P the user works in: the nearest window of that class
// from the focused window up through its parents, else the fallback's window
// when it is one. Looked up anew on every call.
template <class P>
P* currentPanel(const PanelFallback& fallback) {
    for (wxWindow* window = wxWindow::FindFocus(); window != nullptr; window = window->GetParent()) {
        if (auto* panel = dynamic_cast<P*>(window)) {
            return panel;
        }
    }
    return fallback ? dynamic_cast<P*>(fallback()) : nullptr;
}

// Connects action so that each trigger calls member on the current panel of
// class P with the checked state and the arguments. The arguments' handled
// flag is always written: the member's answer, or false without a panel.
// The connection holds no panel; it lives as long as the action's signal.
template <class P>
SignalConnectionTemporary dispatchToCurrentPanel(Action& action, bool (P::*member)(bool, ActionEventArgs&),
                                                 PanelFallback fallback = {}) {
    return action.triggered.connect([member, fallback = std::move(fallback)](bool checked, ActionEventArgs& args) {
        P* panel = currentPanel<P>(fallback);
        args.handled = panel != nullptr && (panel->*member)(checked, args);
    });
}

}  // namespace vorn::gui::wx
