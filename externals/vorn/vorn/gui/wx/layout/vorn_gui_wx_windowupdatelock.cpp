#include "vorn/gui/wx/layout/vorn_gui_wx_windowupdatelock.h"

#include <type_traits>  // wx/weakref.h uses it without including it

#include <wx/weakref.h>
#include <wx/window.h>

namespace vorn::gui::wx {

namespace {

int nestingCount = 0;

// Weak, so that a window destroyed while locked is not thawed.
wxWeakRef<wxWindow>& frozenWindow() {
    static wxWeakRef<wxWindow> window;
    return window;
}

}  // namespace

WindowUpdateLock::WindowUpdateLock(wxWindow* window) : holds_(window != nullptr) {
    if (holds_ && nestingCount++ == 0) {
        window->Freeze();
        frozenWindow() = window;
    }
}

WindowUpdateLock::~WindowUpdateLock() {
    if (holds_ && --nestingCount == 0) {
        if (wxWindow* window = frozenWindow().get()) {
            window->Thaw();
        }
        frozenWindow().Release();
    }
}

}  // namespace vorn::gui::wx
