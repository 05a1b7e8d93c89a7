#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"

#include <wx/weakref.h>

namespace vorn::gui::wx {

namespace {

// A hidden child whose death tells that its parent was destroyed: a child
// dies with its parent, and being guarded it can be watched from the delegate.
class DestroyLaterBody : public wxWindow, public GuardedObject {
public:
    explicit DestroyLaterBody(wxWindow* parent)
        : wxWindow(parent, 5999, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, "panel") {
        Hide();
    }
};

struct DestroyLaterClosure {
    wxWeakRef<wxWindow> window;
    GuardedPtr<DestroyLaterBody> marker;

    void operator()() const {
        if (marker.get() != nullptr && window) {
            window->Destroy();
        }
    }
};

}  // namespace

void destroyLater(wxWindow* window) {
    if (window != nullptr) {
        auto* marker = new DestroyLaterBody(window);
        MessageDelegate0<DestroyLaterClosure>::post(
            DestroyLaterClosure{wxWeakRef<wxWindow>(window), GuardedPtr<DestroyLaterBody>(marker)});
    }
}

}  // namespace vorn::gui::wx
