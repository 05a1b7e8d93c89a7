#include "vorn/gui/wx/colour/vorn_gui_wx_themedicons.h"

#include <wx/settings.h>

#include <utility>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

namespace vorn::gui::wx {

namespace {

IconColour themeIconColour(wxSystemColour index) {
    return [index] { return getThemeColour(index); };
}

}  // namespace

std::shared_ptr<IconSourceText> makeThemedTextIconSource(String text, wxSize baseSize, int characterHeight) {
    return std::make_shared<IconSourceText>(std::move(text), baseSize, characterHeight,
                                            themeIconColour(wxSYS_COLOUR_BTNTEXT),
                                            themeIconColour(wxSYS_COLOUR_BTNFACE));
}

Icon makePathIcon(std::string_view pathData) {
    return makePathIcon(pathData, getThemeColour(wxSYS_COLOUR_BTNTEXT));
}

}  // namespace vorn::gui::wx
