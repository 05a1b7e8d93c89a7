#include "vorn/gui/wx/menus/vorn_gui_wx_menubar.h"

#include "vorn/gui/wx/menus/vorn_gui_wx_menuitem.h"

namespace vorn::gui::wx {

void MenuBar::onMenu(wxCommandEvent& event) {
    auto* item = dynamic_cast<MenuItem*>(FindItem(event.GetId()));
    if (item == nullptr) {
        event.Skip();
        return;
    }
    if (item->action()) {
        const std::function<void()> action = item->action();
        action();
    }
}

}  // namespace vorn::gui::wx
