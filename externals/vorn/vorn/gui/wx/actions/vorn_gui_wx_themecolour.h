#pragma once

#include <wx/colour.h>

#include <memory>

#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

// The theme colours the actions draw with, by their number in the theme.
enum class ThemeColour : int {
    // Highlight and links: the checked look of a menu icon.
    Highlight = 13,
    // Glyph icons on tool surfaces.
    ToolGlyph = 17,
};

// Read from the desktop's system colours until the application has its own
// theme colours.
wxColour themeColour(ThemeColour colour);

// A glyph icon (one colour on transparency) drawn in a theme colour: every
// pixel takes the colour and keeps its opacity. The colour is read at each
// rendering, so a theme change shows at the next one.
class IconSourceThemeColour : public IconSource {
public:
    IconSourceThemeColour(std::shared_ptr<IconSource> source, ThemeColour colour);

    wxBitmap bitmap(unsigned percent) const override;

private:
    std::shared_ptr<IconSource> source_;
    ThemeColour colour_;
};

// The icon recoloured, named like it; the empty icon stays empty.
Icon recolouredIcon(const Icon& icon, ThemeColour colour);

}  // namespace vorn::gui::wx
