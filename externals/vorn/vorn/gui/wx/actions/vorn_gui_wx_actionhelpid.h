#pragma once

#include <string>

#include "vorn/app/vorn_helpid.h"

namespace vorn::gui::wx {

class Action;

// The action takes the help id's tip and status text, and the id itself.
void applyHelpId(const HelpIdData& data, Action& action);

// applyHelpId with the registered entry of id; throws HelpIdNotFoundException
// when id is not registered.
void assignHelpIdToAction(const std::string& id, Action& action);

}  // namespace vorn::gui::wx
