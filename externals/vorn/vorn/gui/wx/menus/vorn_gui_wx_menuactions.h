#pragma once

class wxMenu;
class wxToolBarBase;
class wxToolBarToolBase;

namespace vorn::gui::wx {

class Action;
class MenuItem;

// The item takes the action's look and state and its icons: the action's
// icon, and as highlighted icon its checked icon or else its icon in the
// theme's selection colour.
void fillMenuItem(MenuItem& item, const Action& action);

// Appends an item that shows the action and runs it when chosen; the menu is
// registered with the action handler, so the item follows the action.
MenuItem* appendAction(wxMenu& menu, Action& action);
// The same for a tool of the tool bar.
wxToolBarToolBase* appendAction(wxToolBarBase& toolBar, Action& action);

}  // namespace vorn::gui::wx
