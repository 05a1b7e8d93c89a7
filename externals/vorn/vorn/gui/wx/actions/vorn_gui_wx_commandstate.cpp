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

}  // namespace

CommandItems::~CommandItems() = default;

void CommandItems::registerCommandMenu(wxMenu& menu, std::int32_t commandId) {
    addOnce(commands_[commandId].menus, menu);
}

void CommandItems::registerCommandWindow(wxToolBarBase& toolBar, std::int32_t commandId) {
    addOnce(commands_[commandId].toolBars, toolBar);
}

CommandItems::Shown* CommandItems::liveItemsOf(std::int32_t commandId) {
    const auto found = commands_.find(commandId);
    if (found == commands_.end()) {
        return nullptr;
    }
    dropDead(found->second.menus);
    dropDead(found->second.toolBars);
    return &found->second;
}

void CommandItems::applyCommandState(Action& action) {
    if ((action.flags() & Action::StateChanged) == 0) {
        return;
    }
    action.setStateChanged(false);
    Shown* shown = liveItemsOf(action.id());
    if (shown == nullptr) {
        return;
    }
    for (wxMenu* menu : shown->menus) {
        if (wxMenuItem* item = menu->FindItem(action.id())) {
            item->Enable(action.isEnabled());
        }
    }
    for (wxToolBarBase* toolBar : shown->toolBars) {
        toolBar->EnableTool(action.id(), action.isEnabled());
    }
}

void CommandItems::updateCommandItems(const Action& action) {
    Shown* shown = liveItemsOf(action.id());
    if (shown == nullptr) {
        return;
    }
    for (wxMenu* menu : shown->menus) {
        if (wxMenuItem* item = menu->FindItem(action.id())) {
            action.updateMenuItem(*item);
        }
    }
    for (wxToolBarBase* toolBar : shown->toolBars) {
        if (wxToolBarToolBase* tool = toolBar->FindById(action.id())) {
            action.updateToolItem(*tool);
        }
    }
}

void CommandItems::realizeToolBars() {
    std::vector<wxToolBarBase*> toolBars;
    for (auto& [id, shown] : commands_) {
        dropDead(shown.toolBars);
        for (wxToolBarBase* toolBar : shown.toolBars) {
            if (std::find(toolBars.begin(), toolBars.end(), toolBar) == toolBars.end()) {
                toolBars.push_back(toolBar);
            }
        }
    }
    for (wxToolBarBase* toolBar : toolBars) {
        toolBar->Realize();
    }
}

}  // namespace vorn::gui::wx
