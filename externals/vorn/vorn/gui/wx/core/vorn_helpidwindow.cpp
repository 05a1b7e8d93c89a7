#include "vorn/gui/wx/core/vorn_helpidwindow.h"

#include <wx/window.h>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/system/vorn_file.h"

namespace vorn {

wxDEFINE_EVENT(EVT_GET_HELP_ID, GetHelpIdEvent);

GetHelpIdEvent::GetHelpIdEvent() : wxEvent(wxID_ANY, EVT_GET_HELP_ID) {}

void AssignHelpId(const HelpIdData& data, wxWindow* window) {
    if (window == nullptr) {
        return;
    }
    window->SetToolTip(gui::wx::toWxString(data.tip));
    if (!data.title.isEmpty()) {
        window->SetLabel(gui::wx::toWxString(data.title));
    }
    window->Bind(EVT_GET_HELP_ID, [id = data.id](GetHelpIdEvent& event) { event.setHelpId(id); });
}

void assignHelpIdByName(const std::string& id, wxWindow* window) {
    if (window != nullptr) {
        AssignHelpId(findHelpId(id), window);
    }
}

std::string getHelpId(wxWindow* window) {
    if (window == nullptr) {
        return {};
    }
    GetHelpIdEvent event;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    return event.helpId();
}

void loadStartupHelp(HelpIdRegistry& registry, const gui::wx::ImageResources& resources, const String& folder) {
    const gui::wx::ImageResourceVariant* builtIn = resources.variant("string", "help-default.xml", 100);
    if (builtIn == nullptr) {
        throw ResourceNotFoundException(tr("Could not load help resource"));
    }
    const auto* text = reinterpret_cast<const char*>(builtIn->data);
    registry.load(text, text + builtIn->size);
    registry.setStrict(false);
    registry.loadFile(joinPath(folder, "help.xml"));
}

void loadStartupHelp() {
    loadStartupHelp(HelpIdRegistry::instance(), gui::wx::imageResources(), applicationDirectory());
}

}  // namespace vorn
