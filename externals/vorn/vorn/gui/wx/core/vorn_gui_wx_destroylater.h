#pragma once

#include <wx/window.h>

#include <type_traits>

#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn::gui::wx {

// Destroys the window on the GUI thread once the events queued so far have
// run, so code of its own still running now finishes first. A window
// destroyed meanwhile is left alone; null does nothing.
void destroyLater(wxWindow* window);

// The delegate's closure of guardedDestroyLater: destroys the window if its
// guarded part is still alive when the delegate runs.
struct GuardedDestroyLaterClosure {
    GuardedPtr<GuardedObject> guard;
    wxWindow* window = nullptr;

    void operator()() const {
        if (guard.get() != nullptr) {
            window->Destroy();
        }
    }
};

// destroyLater for a window that is itself a guarded object: liveness comes
// from its guard, with no marker window. Posting twice destroys it once.
template <class W>
requires std::is_base_of_v<wxWindow, W> && std::is_base_of_v<GuardedObject, W>
void guardedDestroyLater(W* window) {
    if (window != nullptr) {
        MessageDelegate0<GuardedDestroyLaterClosure>::post(
            GuardedDestroyLaterClosure{GuardedPtr<GuardedObject>(window), window});
    }
}

}  // namespace vorn::gui::wx
