#pragma once

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

// An (object, filter) entry of the App's global event filters that knows
// whether it is installed; its owner installs it and removes it in its
// destruction or clean-up (the destructor removes it at the latest).
class GlobalEventFilter {
public:
    GlobalEventFilter(void* object, EventFilterFunction function) : object_(object), function_(function) {}
    ~GlobalEventFilter() { remove(); }
    GlobalEventFilter(const GlobalEventFilter&) = delete;
    GlobalEventFilter& operator=(const GlobalEventFilter&) = delete;

    // Puts the entry at the front of the App's filters; false without an App.
    bool install();
    // Takes the entry out of the App's filters and marks it not installed.
    void remove();
    bool isInstalled() const { return installed_; }

private:
    void* object_;
    EventFilterFunction function_;
    bool installed_ = false;
};

}  // namespace vorn::gui::wx
