#include "vorn/gui/wx/menus/vorn_gui_wx_combocolours.h"

#include <wx/window.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

namespace vorn::gui::wx {

namespace {

constexpr int highlightColour = 13;
constexpr int highlightTextColour = 14;
constexpr int buttonShadowColour = 16;
constexpr int greyTextColour = 17;

}  // namespace

ComboColours::ComboColours(wxWindow& window, int state)
    : background(window.GetBackgroundColour()),
      text(window.IsEnabled() ? window.GetForegroundColour() : getThemeColour(greyTextColour)),
      frame(getThemeColour(buttonShadowColour)), arrow(frame), button(background) {
    if ((state & ComboFocused) != 0) {
        frame = getThemeColour(highlightColour);
        arrow = frame;
    }
    if ((state & ComboPopupOpen) != 0) {
        background = frame;
        button = getThemeColour(highlightColour);
        arrow = getThemeColour(highlightTextColour);
    } else if ((state & ComboHovered) != 0) {
        background = frame;
        arrow = getThemeColour(highlightColour);
    }
}

}  // namespace vorn::gui::wx
