#pragma once

#include <wx/event.h>

#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// Tells every window of the application that the user settings changed.
class SettingsChangedEvent : public wxEvent {
public:
    SettingsChangedEvent();
    wxEvent* Clone() const override { return new SettingsChangedEvent(*this); }

    // Sends one event to the top window's tree now; nothing without a top
    // window. GUI thread only.
    static void broadcast();
    // Queues the broadcast for the GUI thread; any thread.
    static void broadcastDeferred();
};

wxDECLARE_EVENT(EVT_SETTINGS_CHANGED, SettingsChangedEvent);

// Broadcasts on every Settings::changeBroadcast(), which the settings store
// emits on the GUI thread. The application keeps the connection and
// disconnects it before the toolkit goes.
SlotConnection connectSettingsChangedBroadcast();

}  // namespace vorn::gui::wx
