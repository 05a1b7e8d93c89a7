#include "vorn/gui/wx/menus/vorn_gui_wx_menuitem.h"

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

constexpr int greyTextColour = 17;

Icon greyed(const Icon& icon) {
    return icon.empty() ? Icon() : icon.disabled(getThemeColour(greyTextColour));
}

}  // namespace

MenuItem::MenuItem(wxMenu* parent, int id, const String& text, const String& help, wxItemKind kind)
    : wxMenuItem(parent, id, toWxString(text), toWxString(help), kind) {}

void MenuItem::setIcon(const Icon& icon) {
    icon_ = icon;
    disabledIcon_ = greyed(icon);
    SetBitmap(icon.bitmapBundle());
}

void MenuItem::setHighlightedIcon(const Icon& icon) {
    highlightedIcon_ = icon;
    highlightedDisabledIcon_ = greyed(icon);
}

}  // namespace vorn::gui::wx
