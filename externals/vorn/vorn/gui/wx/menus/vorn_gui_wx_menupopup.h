#pragma once

#include <wx/menu.h>

#include <functional>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

class MenuItem;

// The menu of every context menu: items are added with their callbacks in one
// call and the menu runs an item's callback when it is chosen.
class MenuPopup : public wxMenu {
public:
    explicit MenuPopup(const String& title = String());

    MenuItem* addItem(const String& label, std::function<void()> action);
    MenuItem* addItem(const String& label, const Icon& icon, std::function<void()> action);
    MenuItem* addItem(const String& label, const String& help, const Icon& icon, std::function<void()> action);
    MenuItem* addItem(int id, const String& label, const String& help, std::function<void()> action);
    MenuItem* addSeparator();
    // A new empty sub-menu under an item of that label; itemOut (when given)
    // receives the item.
    MenuPopup* addSubMenu(const String& label, const Icon& icon, MenuItem** itemOut = nullptr);

    // A title item with a separator under it at the top; an empty title
    // removes them.
    void setTitle(const String& title);
    MenuItem* titleItem() const { return titleItem_; }

    // The id of the item chosen last; -1 before any.
    int lastSelectedId() const { return lastSelectedId_; }

private:
    MenuItem* addOwnItem(MenuItem* item, const Icon& icon, std::function<void()> action);
    void onMenu(wxCommandEvent& event);

    int lastSelectedId_ = -1;
    MenuItem* titleItem_ = nullptr;
};

}  // namespace vorn::gui::wx
