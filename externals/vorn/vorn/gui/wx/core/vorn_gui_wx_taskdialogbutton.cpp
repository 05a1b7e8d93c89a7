#include "vorn/gui/wx/core/vorn_gui_wx_taskdialogbutton.h"

#include <wx/defs.h>

#include <utility>

namespace vorn::gui::wx {

void addTaskDialogButton(TaskDialogButtons& buttons, int id, String label, int value, int flags, Icon icon,
                         String note) {
    buttons.push_back({id, std::move(label), value, flags, std::move(icon), std::move(note)});
}

TaskDialogButtons makeSingleButtonList(String label, int value, Icon icon) {
    TaskDialogButtons buttons;
    addTaskDialogButton(buttons, wxID_OK, std::move(label), value, TaskDialogButton::flagsStandard, std::move(icon));
    return buttons;
}

}  // namespace vorn::gui::wx
