#pragma once

#include <wx/sizer.h>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/core/vorn_gui_wx_taskdialogbutton.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_dialog.h"

namespace vorn::gui::wx {

class Panel;

// A message-box style dialog: an optional icon, a message with an optional
// heading (the text before a leading "\n\n"), rows of extra controls and a
// bar of buttons, each of which ends the modal run with its own id.
class CustomDialog : public Dialog {
public:
    // Button flags.
    static constexpr int defaultButton = 1;
    static constexpr int keepOpen = 2;

    CustomDialog(wxWindow* parent, const wxString& title, const String& message);

    // The task dialog's look: window colour behind the content, buttons at
    // the right, wider and further apart.
    void setTaskLook();
    void setIcon(const Icon& icon);
    void setFitBeforeShowing(bool fit) { fitBeforeShowing_ = fit; }

    wxBoxSizer* addRow(int proportion, int flags);
    wxBoxSizer* currentRow();
    wxWindow* addControl(wxWindow* control, int proportion, int flags, int border);
    void addStretch();

    void addButtons(const TaskDialogButtons& buttons);
    // placement: bits 8 and up pick the group, 0 left, 1 middle, else right.
    wxWindow* addButton(int id, const String& label, int flags, int placement, const Icon& icon);

    // The desktop's message-box icon for an icon flag of a message box style.
    static Icon artIcon(long style);

    // Asks for one line of text on the top window; text holds the answer
    // afterwards whatever the result, which is returned.
    static int getText(const String& prompt, String& text, const Icon& icon, const TaskDialogButtons& buttons);

    // End the modal run at once, without the base's signals.
    void accept() override;
    void reject() override;

    int ShowModal() override;

private:
    void addMessage(const String& message);
    wxBoxSizer* buttonGroup(int placement) const;
    void endWith(int id);
    void centreForShowing();

    wxBoxSizer* mainSizer_;
    int contentOrientation_ = wxHORIZONTAL;
    wxBoxSizer* rowsSizer_;
    wxBoxSizer* currentRow_ = nullptr;
    Panel* buttonPanel_;
    wxBoxSizer* groups_[3];
    bool taskLook_ = false;
    bool fitBeforeShowing_ = true;
};

}  // namespace vorn::gui::wx
