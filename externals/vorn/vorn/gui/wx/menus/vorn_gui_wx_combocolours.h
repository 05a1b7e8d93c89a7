#pragma once

#include <wx/colour.h>

class wxWindow;

namespace vorn::gui::wx {

// State bits of an owner-drawn combo box.
enum ComboState : int {
    ComboFocused = 2,
    ComboPopupOpen = 4,
    ComboHovered = 16,
};

// The five colours an owner-drawn combo box paints with in one state.
struct ComboColours {
    ComboColours(wxWindow& window, int state);

    wxColour background;
    wxColour text;
    wxColour frame;
    wxColour arrow;
    wxColour button;
};

}  // namespace vorn::gui::wx
