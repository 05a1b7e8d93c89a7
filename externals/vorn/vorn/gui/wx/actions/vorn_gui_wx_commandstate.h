#pragma once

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
    };

    // The command's live menus and tool bars; null when it has none.
    Shown* liveItemsOf(std::int32_t commandId);

    std::map<std::int32_t, Shown> commands_;
};

}  // namespace vorn::gui::wx
