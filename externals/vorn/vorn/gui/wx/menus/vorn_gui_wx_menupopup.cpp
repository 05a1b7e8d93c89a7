#include "vorn/gui/wx/menus/vorn_gui_wx_menupopup.h"

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_menuitem.h"

namespace vorn::gui::wx {

MenuPopup::MenuPopup(const String& title) : wxMenu(toWxString(title)) {
    Bind(wxEVT_MENU, &MenuPopup::onMenu, this);
}

MenuItem* MenuPopup::addOwnItem(MenuItem* item, const Icon& icon, std::function<void()> action) {
    if (!icon.empty()) {
        item->setIcon(icon);
    }
    item->setAction(std::move(action));
    Append(item);
    return item;
}

MenuItem* MenuPopup::addItem(const String& label, std::function<void()> action) {
    return addItem(wxID_ANY, label, String(), std::move(action));
}

MenuItem* MenuPopup::addItem(const String& label, const Icon& icon, std::function<void()> action) {
    return addItem(label, String(), icon, std::move(action));
}

MenuItem* MenuPopup::addItem(const String& label, const String& help, const Icon& icon, std::function<void()> action) {
    return addOwnItem(new MenuItem(this, wxID_ANY, label, help), icon, std::move(action));
}

MenuItem* MenuPopup::addItem(int id, const String& label, const String& help, std::function<void()> action) {
    return addOwnItem(new MenuItem(this, id, label, help), Icon(), std::move(action));
}

MenuItem* MenuPopup::addSeparator() {
    return addOwnItem(new MenuItem(this, wxID_SEPARATOR, String(), String(), wxITEM_SEPARATOR), Icon(), {});
}

MenuPopup* MenuPopup::addSubMenu(const String& label, const Icon& icon, MenuItem** itemOut) {
    auto* subMenu = new MenuPopup;
    auto* item = new MenuItem(this, wxID_ANY, label, String());
    item->SetSubMenu(subMenu);
    addOwnItem(item, icon, {});
    if (itemOut != nullptr) {
        *itemOut = item;
    }
    return subMenu;
}

void MenuPopup::setTitle(const String& title) {
    if (titleItem_ != nullptr) {
        if (!title.isEmpty()) {
            titleItem_->SetItemLabel(toWxString(title));
            return;
        }
        // The title item and the separator under it.
        Destroy(FindItemByPosition(0));
        Destroy(FindItemByPosition(0));
        titleItem_ = nullptr;
        return;
    }
    if (title.isEmpty()) {
        return;
    }
    auto* separator = new MenuItem(this, wxID_SEPARATOR, String(), String(), wxITEM_SEPARATOR);
    if (GetMenuItemCount() > 0) {
        Insert(0, separator);
    } else {
        Append(separator);
    }
    titleItem_ = new MenuItem(this, wxID_ANY, title, title);
    Insert(0, titleItem_);
}

void MenuPopup::onMenu(wxCommandEvent& event) {
    lastSelectedId_ = event.GetId();
    auto* item = dynamic_cast<MenuItem*>(FindItem(event.GetId()));
    if (item != nullptr && item->action()) {
        // The callback may delete the menu: it is the last thing done here.
        const std::function<void()> action = item->action();
        action();
        return;
    }
    event.Skip();
}

}  // namespace vorn::gui::wx
