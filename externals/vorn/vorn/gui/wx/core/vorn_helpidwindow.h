#pragma once

#include <wx/event.h>

#include <string>

#include "vorn/app/vorn_helpid.h"
#include "vorn/base/vorn_string.h"

class wxWindow;

namespace vorn {

namespace gui::wx {
class ImageResources;
}

// Asks a window for its help id: sent to the window's handler, answered by
// the handler AssignHelpId binds. Empty when nobody answered.
class GetHelpIdEvent : public wxEvent {
public:
    GetHelpIdEvent();

    wxEvent* Clone() const override { return new GetHelpIdEvent(*this); }

    const std::string& helpId() const { return helpId_; }
    void setHelpId(std::string id) { helpId_ = std::move(id); }

private:
    std::string helpId_;
};

wxDECLARE_EVENT(EVT_GET_HELP_ID, GetHelpIdEvent);

// Gives the window the help texts: its tool tip becomes data.tip (an empty
// tip clears it), its label data.title when that is not empty, and it
// answers GetHelpIdEvent with data.id. A null window is left alone.
void AssignHelpId(const HelpIdData& data, wxWindow* window);
// AssignHelpId(findHelpId(id), window) for a window that is not null.
void assignHelpIdByName(const std::string& id, wxWindow* window);
// The window's help id; empty when it has none or is null.
std::string getHelpId(wxWindow* window);

// The help table of start-up: the program's "string" resource
// "help-default.xml" (missing: ResourceNotFoundException "Could not load help
// resource"), then, with the strict check off, "help.xml" in folder when that
// file exists and is not empty, so it can override single texts.
void loadStartupHelp(HelpIdRegistry& registry, const gui::wx::ImageResources& resources, const String& folder);
// The same for the process-wide table, the program's resources and its folder.
void loadStartupHelp();

}  // namespace vorn
