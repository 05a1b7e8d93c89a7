#include "vorn/gui/wx/menus/vorn_gui_wx_menuactions.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_menuitem.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

constexpr int highlightColour = 13;

// Runs the action while it lives.
auto runner(Action& action) {
    return [guard = GuardedPtr<Action>(&action)] {
        if (Action* live = guard.get()) {
            menuActivated(*live);
        }
    };
}

}  // namespace

void fillMenuItem(MenuItem& item, const Action& action) {
    action.updateMenuItem(item);
    item.setIcon(action.icon());
    const Icon& checked = action.checkedIcon();
    item.setHighlightedIcon(!checked.empty() || action.icon().empty()
                                ? checked
                                : colourizeIcon(action.icon(), getThemeColour(highlightColour)));
}

MenuItem* appendAction(wxMenu& menu, Action& action) {
    auto* item = new MenuItem(&menu, action.id(), action.label(), action.statusText());
    item->setActionKey(action.key());
    item->setAction(runner(action));
    menu.Append(item);
    fillMenuItem(*item, action);
    ActionHandler::instance().commandItems().registerCommandMenu(menu, action.id());
    return item;
}

wxToolBarToolBase* appendAction(wxToolBarBase& toolBar, Action& action) {
    const wxItemKind kind = action.isCheckable() ? wxITEM_CHECK : wxITEM_NORMAL;
    wxToolBarToolBase* tool = toolBar.AddTool(action.id(), toWxString(action.displayText()),
                                              action.icon().getBitmap(&toolBar), wxString(), kind);
    action.updateToolItem(*tool);
    toolBar.Bind(
        wxEVT_TOOL, [run = runner(action)](wxCommandEvent&) { run(); }, action.id());
    ActionHandler::instance().commandItems().registerCommandWindow(toolBar, action.id());
    return tool;
}

}  // namespace vorn::gui::wx
