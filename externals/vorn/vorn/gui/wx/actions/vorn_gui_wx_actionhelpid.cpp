#include "vorn/gui/wx/actions/vorn_gui_wx_actionhelpid.h"

#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"

namespace vorn::gui::wx {

void applyHelpId(const HelpIdData& data, Action& action) {
    action.setTip(data.tip);
    action.setStatusText(data.status);
    action.setHelpId(data.id);
}

void assignHelpIdToAction(const std::string& id, Action& action) {
    applyHelpId(findHelpId(id), action);
}

}  // namespace vorn::gui::wx
