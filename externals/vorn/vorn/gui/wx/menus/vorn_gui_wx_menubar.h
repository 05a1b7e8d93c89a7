#pragma once

#include <wx/menu.h>

namespace vorn::gui::wx {

// The main frame's menu bar. The frame binds its menu events to onMenu, so
// that the toolkit's items run their callbacks.
class MenuBar : public wxMenuBar {
public:
    MenuBar() = default;

    // A toolkit item runs its callback (one without does nothing and ends the
    // event); any other item lets the event go on.
    void onMenu(wxCommandEvent& event);
};

}  // namespace vorn::gui::wx
