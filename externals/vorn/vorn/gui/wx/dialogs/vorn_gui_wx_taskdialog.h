#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include "vorn/gui/wx/core/vorn_gui_wx_taskdialogbutton.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_dialog.h"

namespace vorn::gui::wx {

class CheckBox;
class Label;
class Panel;

// The program's own task dialog, drawn with the toolkit so that it follows
// the theme: a header with an icon, a main instruction, a content text and
// a column of command buttons, then an optional footer with a verification
// check box and a row of ordinary buttons. Built whole by the constructor.
class TaskDialog : public Dialog {
public:
    using Params = TaskDialogParams;

    TaskDialog(wxWindow* parent, const Params& params);

    // False without a check box.
    bool isVerificationChecked() const;

    // The task look's heading, as task buttons draw it.
    static wxFont mainInstructionFont(wxWindow* window);
    static wxColour mainInstructionColour(wxWindow* window);

private:
    void build(const Params& params);
    void buildHeader(const Params& params, const wxColour& headerColour);
    void buildFooter(const Params& params);
    void connectButton(wxWindow* button, const TaskDialogButton& description);
    void onTaskButton(wxCommandEvent& event);

    Label* mainInstruction_ = nullptr;
    Label* content_ = nullptr;
    CheckBox* verification_ = nullptr;
    Panel* header_ = nullptr;
    Panel* separator_ = nullptr;
    Panel* footer_ = nullptr;
};

}  // namespace vorn::gui::wx
