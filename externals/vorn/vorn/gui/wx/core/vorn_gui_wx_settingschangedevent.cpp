#include "vorn/gui/wx/core/vorn_gui_wx_settingschangedevent.h"

#include <wx/app.h>

#include "vorn/app/vorn_settings.h"
#include "vorn/gui/wx/core/vorn_gui_wx_windowtree.h"
#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn::gui::wx {

wxDEFINE_EVENT(EVT_SETTINGS_CHANGED, SettingsChangedEvent);

SettingsChangedEvent::SettingsChangedEvent() : wxEvent(0, EVT_SETTINGS_CHANGED) {}

void SettingsChangedEvent::broadcast() {
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr) {
        return;
    }
    SettingsChangedEvent event;
    sendEventToWindowTree(*top, event);
}

void SettingsChangedEvent::broadcastDeferred() {
    postMessage(&SettingsChangedEvent::broadcast);
}

SlotConnection connectSettingsChangedBroadcast() {
    return Settings::changeBroadcast().connect([] { SettingsChangedEvent::broadcast(); });
}

}  // namespace vorn::gui::wx
