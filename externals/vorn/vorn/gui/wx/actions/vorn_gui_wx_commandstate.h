#pragma once

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <cstdint>
#include <map>
#include <vector>

namespace vorn::gui::wx {

class Action;

// The menus and tool bars that show each command. They are watched, not
// owned: one that was destroyed is dropped before the next propagation.
class CommandItems {
public:
    CommandItems() = default;
    CommandItems(const CommandItems&) = delete;
    CommandItems& operator=(const CommandItems&) = delete;
    ~CommandItems();

    // Registering the same menu or tool bar again for a command changes nothing.
    void registerCommandMenu(wxMenu& menu, std::int32_t commandId);
    void registerCommandWindow(wxToolBarBase& toolBar, std::int32_t commandId);

    // Menus and tool bars whose items of any command follow their actions;
    // each is listed once. Removing a menu removes its sub-menus first.
    void addMenu(wxMenu& menu);
    void removeMenu(wxMenu& menu);
    void addToolBar(wxToolBarBase& toolBar);
    void removeToolBar(wxToolBarBase& toolBar);
    void addAuiToolBar(wxAuiToolBar& toolBar);
    void removeAuiToolBar(wxAuiToolBar& toolBar);
    bool hasMenu(const wxMenu& menu) const;

    // A pending state change of the action (its StateChanged bit) is cleared
    // and its enabled state pushed to the command's menu items and tools.
    void applyCommandState(Action& action);
    // Every menu item and tool of the action's command takes the action's
    // whole look and state.
    void updateCommandItems(const Action& action);
    // Has every registered tool bar lay out its tools again (after a pass of
    // updateCommandItems).
    void realizeToolBars();

private:
    struct Shown {
        std::vector<wxWeakRef<wxMenu>> menus;
        std::vector<wxWeakRef<wxToolBarBase>> toolBars;
        std::vector<wxWeakRef<wxAuiToolBar>> auiToolBars;

        void dropDead();
    };

    // The live menus and tool bars that may show the command: those
    // registered for it and those registered for every command.
    Shown liveItemsOf(std::int32_t commandId);

    std::map<std::int32_t, Shown> commands_;
    Shown everyCommand_;
};

}  // namespace vorn::gui::wx
