#pragma once

#include <wx/accel.h>

#include <cstdint>
#include <map>
#include <vector>

#include "vorn/gui/wx/actions/vorn_gui_wx_commandstate.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn::gui::wx {

class Action;
struct ActionEventArgs;

// The accelerator table of each window from the shortcuts of the actions
// that have a window: two actions with one key both get an entry. Each
// sharer also receives the top window's entries for the keys it lacks.
using AcceleratorLists = std::map<wxWindow*, std::vector<wxAcceleratorEntry>>;
AcceleratorLists buildAcceleratorLists(const std::vector<Action*>& actions, const std::vector<wxWindow*>& sharers,
                                       wxWindow* topWindow);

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
    // The id of the action triggered last; 0 before any, -1 after a reset.
    std::int32_t lastTriggeredId() const { return lastTriggeredId_; }
    // Whether the last command event ran an action that handled it.
    bool handled() const { return handled_; }
    // Before a key is translated: nothing handled, no action run.
    void resetHandled();

    // The window's menu and drop-down commands run the actions of their ids
    // from now on; a window attached n times stays attached until detached
    // n times, and then loses what it registered. Windows are detached
    // before they are destroyed.
    void attachWindow(wxWindow& window);
    void detachWindow(wxWindow& window);
    // Menus and AUI tool bars that show actions, registered for an owner
    // window; a tool bar is also attached as a window.
    void addMenu(wxMenu& menu, wxWindow* owner);
    void removeMenu(wxMenu& menu);
    void addAuiToolBar(wxAuiToolBar& toolBar, wxWindow* owner);
    void removeAuiToolBar(wxAuiToolBar& toolBar);
    // The window also takes the top window's shortcuts until it is next
    // detached. Accelerator tables go to attached windows and sharers only.
    void addAcceleratorSharer(wxWindow& window);

    CommandItems& commandItems() { return commandItems_; }
    // The pending update: each changed action's items take its state, or its
    // whole look when its layout changed; then the tool bars lay out again.
    void refreshCommandItems();

private:
    struct Registered {
        std::vector<wxWeakRef<wxMenu>> menus;
        std::vector<wxWeakRef<wxAuiToolBar>> auiToolBars;
    };

    void requestUpdate();
    void requestRebuild();
    void onMenu(wxCommandEvent& event);
    void onDropDown(wxAuiToolBarEvent& event);
    // Runs the action of the event's id; false when there is none to run.
    bool runFromEvent(wxEvent& event, std::intptr_t mode);
    void forgetRegistrations(wxWindow& owner);
    void rebuildAccelerators();
    bool isAttachedOrSharer(const wxWindow* window) const;

    std::vector<Action*> actions_;
    bool updatePending_ = false;
    bool rebuildPending_ = true;
    std::int32_t lastTriggeredId_ = 0;
    bool handled_ = false;
    CommandItems commandItems_;
    std::vector<wxWindow*> attached_;
    std::vector<wxWindow*> sharers_;
    // The windows that got an accelerator table from the last rebuild.
    std::vector<wxWeakRef<wxWindow>> acceleratorWindows_;
    std::map<wxWindow*, Registered> owners_;
};

}  // namespace vorn::gui::wx
