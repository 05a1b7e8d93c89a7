#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn::gui::wx {

namespace {

bool lessById(const Action* a, const Action* b) {
    return a->id() < b->id();
}

// Drop-down modes of an action's request.
constexpr std::intptr_t plainMode = 0;
constexpr std::intptr_t arrowMode = 2;

bool sameKey(const wxAcceleratorEntry& a, const wxAcceleratorEntry& b) {
    return a.GetFlags() == b.GetFlags() && a.GetKeyCode() == b.GetKeyCode();
}

void shareTopEntries(std::vector<wxAcceleratorEntry>& list, const std::vector<wxAcceleratorEntry>& top) {
    if (list.empty()) {
        list = top;
        return;
    }
    const std::size_t own = list.size();
    for (const wxAcceleratorEntry& entry : top) {
        const auto ownEnd = list.begin() + static_cast<std::ptrdiff_t>(own);
        if (std::none_of(list.begin(), ownEnd, [&entry](const wxAcceleratorEntry& e) { return sameKey(e, entry); })) {
            list.push_back(entry);
        }
    }
}

template <class T>
void eraseOne(std::vector<T>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

AcceleratorLists buildAcceleratorLists(const std::vector<Action*>& actions, const std::vector<wxWindow*>& sharers,
                                       wxWindow* topWindow) {
    AcceleratorLists lists;
    for (const Action* action : actions) {
        const wxAcceleratorEntry& shortcut = action->shortcut();
        if (action->window() != nullptr && shortcut.GetKeyCode() != 0) {
            lists[action->window()].emplace_back(shortcut.GetFlags(), shortcut.GetKeyCode(), action->id());
        }
    }
    const auto top = lists.find(topWindow);
    const std::vector<wxAcceleratorEntry> topEntries =
        top != lists.end() ? top->second : std::vector<wxAcceleratorEntry>();
    for (wxWindow* sharer : sharers) {
        if (sharer != topWindow) {
            shareTopEntries(lists[sharer], topEntries);
        }
    }
    std::erase_if(lists, [](const auto& list) { return list.second.empty(); });
    return lists;
}

namespace {}  // namespace

ActionHandler& ActionHandler::instance() {
    static ActionHandler handler;
    return handler;
}

void ActionHandler::registerAction(Action& action) {
    unregisterAction(action);
    actions_.insert(std::upper_bound(actions_.begin(), actions_.end(), &action, lessById), &action);
    requestRebuild();
}

void ActionHandler::unregisterAction(Action& action) {
    const auto filed = std::find(actions_.begin(), actions_.end(), &action);
    if (filed != actions_.end()) {
        actions_.erase(filed);
        requestRebuild();
    }
}

Action* ActionHandler::find(std::int32_t id) const {
    const auto found = std::lower_bound(actions_.begin(), actions_.end(), id,
                                        [](const Action* action, std::int32_t key) { return action->id() < key; });
    return found != actions_.end() && (*found)->id() == id ? *found : nullptr;
}

void ActionHandler::layoutChanged() {
    // A new label or shortcut may change the accelerator tables.
    requestRebuild();
}

void ActionHandler::requestRebuild() {
    rebuildPending_ = true;
    requestUpdate();
}

void ActionHandler::stateChanged() {
    requestUpdate();
}

void ActionHandler::requestUpdate() {
    if (updatePending_) {
        return;
    }
    updatePending_ = postMessage([handler = GuardedPtr<ActionHandler>(this)] {
        if (ActionHandler* live = handler.get()) {
            live->refreshCommandItems();
        }
    });
}

void ActionHandler::resetHandled() {
    handled_ = false;
    lastTriggeredId_ = -1;
}

void ActionHandler::attachWindow(wxWindow& window) {
    if (std::find(attached_.begin(), attached_.end(), &window) == attached_.end()) {
        window.Bind(wxEVT_MENU, &ActionHandler::onMenu, this);
        window.Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &ActionHandler::onDropDown, this);
        requestRebuild();
    }
    attached_.push_back(&window);
}

void ActionHandler::detachWindow(wxWindow& window) {
    eraseOne(attached_, &window);
    std::erase(sharers_, &window);
    if (std::find(attached_.begin(), attached_.end(), &window) != attached_.end()) {
        return;
    }
    window.Unbind(wxEVT_MENU, &ActionHandler::onMenu, this);
    window.Unbind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &ActionHandler::onDropDown, this);
    forgetRegistrations(window);
}

void ActionHandler::forgetRegistrations(wxWindow& owner) {
    const auto found = owners_.find(&owner);
    if (found == owners_.end()) {
        return;
    }
    const Registered registered = found->second;
    owners_.erase(found);
    for (wxMenu* menu : registered.menus) {
        if (menu != nullptr) {
            commandItems_.removeMenu(*menu);
        }
    }
    for (wxAuiToolBar* toolBar : registered.auiToolBars) {
        if (toolBar != nullptr) {
            removeAuiToolBar(*toolBar);
        }
    }
    requestRebuild();
}

void ActionHandler::addMenu(wxMenu& menu, wxWindow* owner) {
    if (!commandItems_.hasMenu(menu)) {
        commandItems_.addMenu(menu);
        owners_[owner].menus.emplace_back(&menu);
    }
    requestRebuild();
}

void ActionHandler::removeMenu(wxMenu& menu) {
    commandItems_.removeMenu(menu);
    requestRebuild();
}

void ActionHandler::addAuiToolBar(wxAuiToolBar& toolBar, wxWindow* owner) {
    Registered& registered = owners_[owner];
    if (std::any_of(registered.auiToolBars.begin(), registered.auiToolBars.end(),
                    [&toolBar](const wxWeakRef<wxAuiToolBar>& known) { return known.get() == &toolBar; })) {
        return;
    }
    attachWindow(toolBar);
    registered.auiToolBars.emplace_back(&toolBar);
    commandItems_.addAuiToolBar(toolBar);
    requestRebuild();
}

void ActionHandler::removeAuiToolBar(wxAuiToolBar& toolBar) {
    commandItems_.removeAuiToolBar(toolBar);
    for (auto& [owner, registered] : owners_) {
        std::erase_if(registered.auiToolBars,
                      [&toolBar](const wxWeakRef<wxAuiToolBar>& known) { return known.get() == &toolBar; });
    }
    if (std::find(attached_.begin(), attached_.end(), &toolBar) != attached_.end()) {
        detachWindow(toolBar);
    }
    requestRebuild();
}

void ActionHandler::addAcceleratorSharer(wxWindow& window) {
    if (std::find(sharers_.begin(), sharers_.end(), &window) == sharers_.end()) {
        sharers_.push_back(&window);
        requestRebuild();
    }
}

void ActionHandler::onMenu(wxCommandEvent& event) {
    if (Action* action = find(event.GetId()); action != nullptr && action->hasDropDown()) {
        return;
    }
    if (!runFromEvent(event, plainMode)) {
        event.Skip();
    }
}

void ActionHandler::onDropDown(wxAuiToolBarEvent& event) {
    if (!runFromEvent(event, event.IsDropDownClicked() ? arrowMode : plainMode)) {
        event.Skip();
    }
}

bool ActionHandler::runFromEvent(wxEvent& event, std::intptr_t mode) {
    Action* action = find(event.GetId());
    // A disabled action leaves the command (a key, say) to the focused window.
    if (action == nullptr || !action->isEnabled()) {
        return false;
    }
    ActionEventArgs args(action);
    args.source = reinterpret_cast<std::intptr_t>(&event);
    args.value = mode;
    handled_ = trigger(args);
    return handled_;
}

bool ActionHandler::trigger(ActionEventArgs& args) {
    if (args.action == nullptr) {
        return false;
    }
    lastTriggeredId_ = args.action->id();
    args.handled = true;
    args.action->trigger(args);
    return args.handled;
}

void ActionHandler::rebuildAccelerators() {
    rebuildPending_ = false;
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    const AcceleratorLists lists = buildAcceleratorLists(actions_, sharers_, top);
    for (wxWindow* window : acceleratorWindows_) {
        if (window != nullptr && lists.find(window) == lists.end()) {
            window->SetAcceleratorTable(wxNullAcceleratorTable);
        }
    }
    acceleratorWindows_.clear();
    for (const auto& [window, entries] : lists) {
        // Only windows known to live until they are detached get a table.
        if (isAttachedOrSharer(window)) {
            window->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
            acceleratorWindows_.emplace_back(window);
        }
    }
}

bool ActionHandler::isAttachedOrSharer(const wxWindow* window) const {
    return std::find(attached_.begin(), attached_.end(), window) != attached_.end() ||
           std::find(sharers_.begin(), sharers_.end(), window) != sharers_.end();
}

void ActionHandler::refreshCommandItems() {
    updatePending_ = false;
    if (rebuildPending_) {
        rebuildAccelerators();
    }
    bool laidOut = false;
    for (Action* action : actions_) {
        if ((action->flags() & Action::LayoutChanged) != 0) {
            commandItems_.updateCommandItems(*action);
            action->markChanged(false);
            laidOut = true;
        } else {
            commandItems_.applyCommandState(*action);
        }
    }
    if (laidOut) {
        commandItems_.realizeToolBars();
    }
}

}  // namespace vorn::gui::wx
