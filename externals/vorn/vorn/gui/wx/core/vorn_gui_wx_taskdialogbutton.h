#pragma once

#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

// One button of a task dialog. id is a toolkit button id (5100 OK, 5101
// Cancel, or the caller's own); the label comes translated; the note is the
// explanatory line a command button shows under its label.
struct TaskDialogButton {
    // What the OK button of a single-button list and Cancel buttons carry.
    static constexpr int flagsStandard = 0x900;

    int id = 0;
    String label;
    // 1: the default button; 2: a click does not end the dialog.
    int value = 0;
    // Where a custom dialog puts the button: bits 8 and up pick its group.
    int flags = 0;
    Icon icon;
    String note;
};

using TaskDialogButtons = std::vector<TaskDialogButton>;

void addTaskDialogButton(TaskDialogButtons& buttons, int id, String label, int value, int flags = 0, Icon icon = {},
                         String note = {});

// One OK button (id 5100) with the standard flags and no note.
TaskDialogButtons makeSingleButtonList(String label, int value, Icon icon = {});

// What a task dialog shows, before the caller fills it in.
struct TaskDialogParams {
    // The dialog's window title.
    String title;
    Icon icon;
    String mainInstruction;
    String content;
    // Index of the default button; -1: none chosen.
    int defaultButton = -1;
    // The content wraps at this width; -1: it does not.
    int wrapWidth = -1;
    // The content wraps again whenever it is resized.
    bool rewrapContent = false;
    TaskDialogButtons commandButtons;
    // The ordinary buttons of the footer.
    TaskDialogButtons buttons;
    // Empty: no check box.
    String verificationText;
    bool verificationChecked = false;
    String verificationToolTip;
    // A line between header and footer.
    bool separator = true;
    bool footer = true;
    // Give the dialog its sizer, fit and centre it.
    bool finish = true;
};

}  // namespace vorn::gui::wx
