#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"

#include <algorithm>

#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn::gui::wx {

namespace {

bool lessById(const Action* a, const Action* b) {
    return a->id() < b->id();
}

}  // namespace

ActionHandler& ActionHandler::instance() {
    static ActionHandler handler;
    return handler;
}

void ActionHandler::registerAction(Action& action) {
    unregisterAction(action);
    actions_.insert(std::upper_bound(actions_.begin(), actions_.end(), &action, lessById), &action);
}

void ActionHandler::unregisterAction(Action& action) {
    const auto filed = std::find(actions_.begin(), actions_.end(), &action);
    if (filed != actions_.end()) {
        actions_.erase(filed);
    }
}

Action* ActionHandler::find(std::int32_t id) const {
    const auto found = std::lower_bound(actions_.begin(), actions_.end(), id,
                                        [](const Action* action, std::int32_t key) { return action->id() < key; });
    return found != actions_.end() && (*found)->id() == id ? *found : nullptr;
}

void ActionHandler::layoutChanged() {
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

bool ActionHandler::trigger(ActionEventArgs& args) {
    if (args.action == nullptr) {
        return false;
    }
    lastTriggeredId_ = args.action->id();
    args.handled = true;
    args.action->trigger(args);
    return args.handled;
}

void ActionHandler::refreshCommandItems() {
    updatePending_ = false;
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
