#include "vorn/gui/wx/actions/vorn_gui_wx_commandstate.h"

#include <algorithm>

#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"

namespace vorn::gui::wx {

namespace {

template <class T>
void addOnce(std::vector<wxWeakRef<T>>& list, T& item) {
    if (std::none_of(list.begin(), list.end(), [&item](const wxWeakRef<T>& known) { return known.get() == &item; })) {
        list.emplace_back(&item);
    }
}

template <class T>
void dropDead(std::vector<wxWeakRef<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const wxWeakRef<T>& item) { return item.get() == nullptr; }),
               list.end());
}

template <class T>
void removeAll(std::vector<wxWeakRef<T>>& list, const T& item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&item](const wxWeakRef<T>& known) { return known.get() == &item; }),
        list.end());
}

// Adds what from is not yet in to.
template <class T>
void merge(std::vector<wxWeakRef<T>>& to, const std::vector<wxWeakRef<T>>& from) {
    for (const wxWeakRef<T>& item : from) {
        addOnce(to, *item.get());
    }
}

}  // namespace

CommandItems::~CommandItems() = default;

void CommandItems::registerCommandMenu(wxMenu& menu, std::int32_t commandId) {
    addOnce(commands_[commandId].menus, menu);
}

void CommandItems::registerCommandWindow(wxToolBarBase& toolBar, std::int32_t commandId) {
    addOnce(commands_[commandId].toolBars, toolBar);
}

void CommandItems::addMenu(wxMenu& menu) {
    addOnce(everyCommand_.menus, menu);
}

void CommandItems::removeMenu(wxMenu& menu) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu()) {
            removeMenu(*sub);
        }
    }
    removeAll(everyCommand_.menus, menu);
}

bool CommandItems::hasMenu(const wxMenu& menu) const {
    return std::any_of(everyCommand_.menus.begin(), everyCommand_.menus.end(),
                       [&menu](const wxWeakRef<wxMenu>& known) { return known.get() == &menu; });
}

void CommandItems::addToolBar(wxToolBarBase& toolBar) {
    addOnce(everyCommand_.toolBars, toolBar);
}

void CommandItems::removeToolBar(wxToolBarBase& toolBar) {
    removeAll(everyCommand_.toolBars, toolBar);
}

void CommandItems::addAuiToolBar(wxAuiToolBar& toolBar) {
    addOnce(everyCommand_.auiToolBars, toolBar);
}

void CommandItems::removeAuiToolBar(wxAuiToolBar& toolBar) {
    removeAll(everyCommand_.auiToolBars, toolBar);
}

void CommandItems::Shown::dropDead() {
    wx::dropDead(menus);
    wx::dropDead(toolBars);
    wx::dropDead(auiToolBars);
}

CommandItems::Shown CommandItems::liveItemsOf(std::int32_t commandId) {
    everyCommand_.dropDead();
    Shown shown = everyCommand_;
    const auto found = commands_.find(commandId);
    if (found != commands_.end()) {
        found->second.dropDead();
        merge(shown.menus, found->second.menus);
        merge(shown.toolBars, found->second.toolBars);
    }
    return shown;
}

void CommandItems::applyCommandState(Action& action) {
    if ((action.flags() & Action::StateChanged) == 0) {
        return;
    }
    action.setStateChanged(false);
    const Shown shown = liveItemsOf(action.id());
    for (wxMenu* menu : shown.menus) {
        if (wxMenuItem* item = menu->FindItem(action.id())) {
            item->Enable(action.isEnabled());
        }
    }
    for (wxToolBarBase* toolBar : shown.toolBars) {
        toolBar->EnableTool(action.id(), action.isEnabled());
    }
    for (wxAuiToolBar* toolBar : shown.auiToolBars) {
        if (toolBar->FindTool(action.id()) != nullptr) {
            toolBar->EnableTool(action.id(), action.isEnabled());
            toolBar->Refresh();
        }
    }
}

void CommandItems::updateCommandItems(const Action& action) {
    const Shown shown = liveItemsOf(action.id());
    for (wxMenu* menu : shown.menus) {
        if (wxMenuItem* item = menu->FindItem(action.id())) {
            action.updateMenuItem(*item);
        }
    }
    for (wxToolBarBase* toolBar : shown.toolBars) {
        if (wxToolBarToolBase* tool = toolBar->FindById(action.id())) {
            action.updateToolItem(*tool);
        }
    }
    for (wxAuiToolBar* toolBar : shown.auiToolBars) {
        if (wxAuiToolBarItem* tool = toolBar->FindTool(action.id())) {
            action.updateAuiToolItem(*toolBar, *tool);
        }
    }
}

void CommandItems::realizeToolBars() {
    everyCommand_.dropDead();
    Shown all = everyCommand_;
    for (auto& [id, shown] : commands_) {
        shown.dropDead();
        merge(all.toolBars, shown.toolBars);
    }
    for (wxToolBarBase* toolBar : all.toolBars) {
        toolBar->Realize();
    }
    for (wxAuiToolBar* toolBar : all.auiToolBars) {
        toolBar->Realize();
    }
}

}  // namespace vorn::gui::wx
