#pragma once

#include <cstdint>
#include <vector>

#include "vorn/gui/wx/actions/vorn_gui_wx_commandstate.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn::gui::wx {

class Action;
struct ActionEventArgs;

// The process-wide list of actions, sorted by command id, and the menus and
// tool bars that show them. Changes of the actions are gathered and applied
// to those items in one update on the GUI thread. GUI thread only.
class ActionHandler : public GuardedObject {
public:
    static ActionHandler& instance();

    ActionHandler() = default;
    ActionHandler(const ActionHandler&) = delete;
    ActionHandler& operator=(const ActionHandler&) = delete;

    // Files the action by its id; an action filed already moves to its id's place.
    void registerAction(Action& action);
    void unregisterAction(Action& action);
    // The action of the id, or null.
    Action* find(std::int32_t id) const;
    const std::vector<Action*>& actions() const { return actions_; }

    // Both ask for the one pending update (posted once until it ran).
    void layoutChanged();
    void stateChanged();
    bool isUpdatePending() const { return updatePending_; }

    // Runs args.action with args marked handled; returns handled.
    bool trigger(ActionEventArgs& args);
    // The id of the action triggered last; 0 before any.
    std::int32_t lastTriggeredId() const { return lastTriggeredId_; }

    CommandItems& commandItems() { return commandItems_; }
    // The pending update: each changed action's items take its state, or its
    // whole look when its layout changed; then the tool bars lay out again.
    void refreshCommandItems();

private:
    void requestUpdate();

    std::vector<Action*> actions_;
    bool updatePending_ = false;
    std::int32_t lastTriggeredId_ = 0;
    CommandItems commandItems_;
};

}  // namespace vorn::gui::wx
