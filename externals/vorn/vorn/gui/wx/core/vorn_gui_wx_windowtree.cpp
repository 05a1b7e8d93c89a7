#include "vorn/gui/wx/core/vorn_gui_wx_windowtree.h"

#include <wx/window.h>

namespace vorn::gui::wx {

void sendEventToWindowTree(wxWindow& root, wxEvent& event) {
    for (wxWindow* child : root.GetChildren()) {
        if (child != &root) {
            sendEventToWindowTree(*child, event);
        }
    }
    event.StopPropagation();
    root.GetEventHandler()->ProcessEvent(event);
}

}  // namespace vorn::gui::wx
