#include "vorn/gui/wx/dialogs/vorn_gui_wx_msgbox.h"

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/app.h>
#include <wx/stockitem.h>
#include <wx/weakref.h>

#include <algorithm>
#include <string>

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_customdialog.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_taskdialog.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_richtextedit.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_label.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_file.h"

namespace vorn::gui::wx::msgbox {

namespace {

struct BoxButton {
    long style;
    int id;
    long defaultStyle;
    // For ids the toolkit has no stock label for.
    const char* label;
};

// In the order the buttons appear.
constexpr BoxButton boxButtons[] = {
    {wxYES, wxID_YES, 0, "&Yes"},
    {wxOK, wxID_OK, 0, "&OK"},
    {wxNO, wxID_NO, wxNO_DEFAULT, "&No"},
    {wxCANCEL, wxID_CANCEL, wxCANCEL_DEFAULT, "&Cancel"},
    {wxAPPLY, wxID_APPLY, 0, "&Apply"},
    {wxCLOSE, wxID_CLOSE, 0, "&Close"},
    {wxHELP, wxID_HELP, 0, "&Help"},
    {wxFORWARD, wxID_FORWARD, 0, "&Forward"},
    {wxBACKWARD, wxID_BACKWARD, 0, "&Back"},
    {wxRESET, wxID_RESET, 0, "&Reset"},
    {wxMORE, wxID_MORE, 0, "&More"},
    {wxSETUP, wxID_SETUP, 0, "&Setup"},
};

struct ExtraButton {
    int id;
    const char* label;
};

constexpr ExtraButton abortRetryIgnoreButtons[] = {
    {wxID_ABORT, "&Abort"},
    {wxID_RETRY, "&Retry"},
    {wxID_IGNORE, "&Ignore"},
};

String buttonLabel(int id, const char* fallback) {
    return wxIsStockID(id) ? fromWxString(wxGetStockLabel(id, wxSTOCK_WITH_MNEMONIC)) : tr(fallback);
}

struct BoxIcon {
    long style;
    const char* name;  // empty: no icon
};

// The first row whose flag the style carries decides; else "info".
constexpr BoxIcon boxIcons[] = {
    {wxICON_WARNING, "warning.48x48.png"},   {wxICON_ERROR, "error.48x48.png"},
    {wxICON_QUESTION, "question.48x48.png"}, {wxICON_INFORMATION, "info.48x48.png"},
    {wxICON_AUTH_NEEDED, "lock.48x48.png"},  {wxICON_NONE, ""},
    {wxYES, "question.48x48.png"},
};

String applicationName() {
    return wxTheApp != nullptr ? fromWxString(wxTheApp->GetAppDisplayName()) : String();
}

// Hides the splash window; a missing parent becomes the top window.
wxWindow* prepareParent(wxWindow* parent) {
    if (App* app = App::instance()) {
        app->hideSplash();
        if (parent == nullptr) {
            parent = app->GetTopWindow();
        }
    }
    return parent;
}

String joinedTitle(const String& caption) {
    return caption.isEmpty() ? applicationName() : caption + String(" - ") + applicationName();
}

String customBoxTitle(const String& caption) {
    if (caption.isEmpty() || caption.str().find(applicationName().str()) != std::u16string::npos) {
        return caption.isEmpty() ? applicationName() : caption;
    }
    return joinedTitle(caption);
}

// Shows the dialog modally once and destroys it unless it went meanwhile.
int runOnce(const wxWeakRef<CustomDialog>& dialog) {
    const int result = dialog->ShowModal();
    if (dialog) {
        dialog->Destroy();
    }
    return result;
}

TaskDialogButtons promptButtons() {
    TaskDialogButtons buttons;
    addTaskDialogButton(buttons, wxID_OK, String(), CustomDialog::defaultButton, promptPlacement);
    addTaskDialogButton(buttons, wxID_CANCEL, String(), 0, promptPlacement);
    return buttons;
}

// The one-line prompt; prepare adds what goes beside the edit.
String askForText(const wxString& message, const wxString& initialText, const Icon& icon, wxWindow* parent,
                  const String& caption, const std::function<void(CustomDialog&, TextEdit&)>& prepare) {
    parent = prepareParent(parent);
    const wxWeakRef<CustomDialog> dialog =
        new CustomDialog(parent, toWxString(joinedTitle(caption)), fromWxString(message));
    if (icon.source()) {
        dialog->setIcon(icon);
    }
    dialog->addRow(1, wxEXPAND | wxALL);
    auto* edit = new TextEdit(dialog.get(), fromWxString(initialText));
    dialog->addControl(edit, 1, wxALL, 5);
    if (prepare) {
        prepare(*dialog, *edit);
    }
    dialog->addRow(0, wxEXPAND | wxALL);
    dialog->addStretch();
    dialog->addRow(0, wxEXPAND | wxALL);
    dialog->addControl(new LabelDivider(dialog.get(), wxString()), 1, wxALL, 0);
    dialog->addButtons(promptButtons());
    // Once the modal loop runs, so that nothing takes the focus back.
    postToMainThread(GuardedPtr<TextEdit>(edit), [](TextEdit& target) {
        target.SetFocus();
        target.SelectAll();
    });
    edit->enterPressed.connect([target = dialog.get()] { target->accept(); }, dialog.get());
    const GuardedPtr<TextEdit> watched(edit);
    const int result = dialog->ShowModal();
    const String text = result == wxID_OK && watched ? watched->text() : String();
    if (dialog) {
        dialog->Destroy();
    }
    return text;
}

// The path with " (n)" after its stem, n one more than a number already
// there (else 2) and raised until nothing is at that path.
String freeCopyPath(const String& path) {
    std::u16string stem = removeExtension(path).str();
    const String extension = pathExtension(path);
    int number = 2;
    const std::size_t open = stem.rfind(u" (");
    if (open != std::u16string::npos && stem.back() == u')') {
        const std::u16string digits = stem.substr(open + 2, stem.size() - open - 3);
        if (!digits.empty() && digits.size() < 9 &&
            std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
            number = std::stoi(std::string(digits.begin(), digits.end())) + 1;
            stem.erase(open);
        }
    }
    String candidate;
    do {
        candidate = String(stem) + String(" (") + String::numberDecimal(static_cast<long long>(number++)) +
                    String(")") + extension;
    } while (pathExists(candidate));
    return candidate;
}

}  // namespace

FileConflictPrompt::FileConflictPrompt(const String& destinationPath)
    : destination(destinationPath), copyPath(freeCopyPath(destinationPath)), title(applicationName()),
      instruction(tr("The destination file already exists")), fileName(vorn::fileName(destinationPath)) {}

int askFileConflict(const FileConflictPrompt& prompt, wxWindow* parent, bool* applyToAll) {
    TaskDialog::Params params;
    params.title = prompt.title;
    params.icon = prompt.icon;
    params.mainInstruction = prompt.instruction;
    params.content = prompt.fileName;
    addTaskDialogButton(params.commandButtons, wxID_REPLACE, tr("Replace the file in the destination"),
                        CustomDialog::defaultButton, 0, prompt.replaceIcon,
                        tr("The existing file will be overwritten."));
    addTaskDialogButton(params.commandButtons, wxID_COPY, tr("Keep both files"), 0, 0, prompt.keepBothIcon,
                        tr("The copied file will be called \"%0\".").arg(vorn::fileName(prompt.copyPath)));
    if (prompt.allowSkip) {
        addTaskDialogButton(params.commandButtons, wxID_IGNORE, tr("Skip this file"), CustomDialog::defaultButton, 0,
                            prompt.skipIcon);
    }
    addTaskDialogButton(params.buttons, wxID_CANCEL, tr("Cancel"), 0, promptPlacement);
    if (applyToAll != nullptr) {
        params.verificationText = tr("Apply to all conflicts");
    }
    const wxWeakRef<TaskDialog> dialog = new TaskDialog(parent, params);
    const int result = dialog->ShowModal();
    if (applyToAll != nullptr) {
        *applyToAll = dialog && dialog->isVerificationChecked();
    }
    if (dialog) {
        dialog->Destroy();
    }
    return result;
}

TaskDialogButtons messageBoxButtons(long style, bool abortRetryIgnore) {
    TaskDialogButtons buttons;
    for (const BoxButton& row : boxButtons) {
        if ((style & row.style) != 0) {
            const bool isDefault = row.defaultStyle != 0 && (style & row.defaultStyle) != 0;
            addTaskDialogButton(buttons, row.id, buttonLabel(row.id, row.label),
                                isDefault ? CustomDialog::defaultButton : 0, messageBoxPlacement);
        }
    }
    if (abortRetryIgnore) {
        for (const ExtraButton& extra : abortRetryIgnoreButtons) {
            addTaskDialogButton(buttons, extra.id, buttonLabel(extra.id, extra.label), 0, messageBoxPlacement);
        }
    }
    return buttons;
}

std::string messageBoxIconName(long style) {
    for (const BoxIcon& row : boxIcons) {
        if ((style & row.style) != 0) {
            return row.name;
        }
    }
    return "info.48x48.png";
}

int presentThemedMessageBox(const MessageBoxRequest& request) {
    if (!App::isDarkTheme()) {
        return showNativeMessageBox(request);
    }
    const std::string iconName = messageBoxIconName(request.style);
    const Icon icon = iconName.empty() ? Icon() : loadThemedPng(iconName);
    return AppCustomMessageBox(request.message, icon, messageBoxButtons(request.style, request.abortRetryIgnore),
                               request.parent, request.caption);
}

int AppCustomMessageBox(const String& message, const Icon& icon, const TaskDialogButtons& buttons, wxWindow* parent,
                        const String& caption) {
    logCustomMessageBoxLine(message, caption);
    parent = prepareParent(parent);
    const wxWeakRef<CustomDialog> dialog = new CustomDialog(parent, toWxString(customBoxTitle(caption)), message);
    dialog->setTaskLook();
    if (icon.source()) {
        dialog->setIcon(icon);
    }
    dialog->addButtons(buttons);
    dialog->Centre(wxBOTH);
    return runOnce(dialog);
}

int AppDetailedMessageBox(const String& message, const String& details, const Icon& icon,
                          const TaskDialogButtons& buttons) {
    logDetailedMessageBoxLine(message);
    wxWindow* parent = prepareParent(nullptr);
    const wxWeakRef<CustomDialog> dialog = new CustomDialog(parent, toWxString(applicationName()), message);
    if (icon.source()) {
        dialog->setIcon(icon);
    }
    if (!details.isEmpty()) {
        dialog->addRow(1, wxEXPAND | wxALL);
        dialog->addControl(new RichTextEdit(dialog.get(), details, wxRE_MULTILINE | wxRE_READONLY), 1, wxEXPAND | wxALL,
                           5);
    }
    dialog->addButtons(buttons);
    dialog->setFitBeforeShowing(false);
    dialog->SetSize(scaleSizeToDpi(dialog.get(), wxSize(540, 320)));
    dialog->Centre(parent != nullptr ? wxBOTH : wxBOTH | wxCENTRE_ON_SCREEN);
    return runOnce(dialog);
}

int AppDetailedMessageBox(const String& message, const String& details, const TaskDialogButtons& buttons) {
    return AppDetailedMessageBox(message, details, CustomDialog::artIcon(wxICON_ERROR), buttons);
}

String AppGetTextFromUser(const wxString& message, const wxString& initialText, const Icon& icon, wxWindow* parent,
                          const String& caption) {
    return askForText(message, initialText, icon, parent, caption, {});
}

String AppGetTextFromUser(const wxString& message, wxWindow* parent) {
    return AppGetTextFromUser(message, wxString(), CustomDialog::artIcon(wxICON_QUESTION), parent, String());
}

String AppGetPasswordFromUser(wxWindow* parent, const String& message, const Icon& icon, const String& caption) {
    return askForText(toWxString(message), wxString(), icon, parent, caption, [](CustomDialog& dialog, TextEdit& edit) {
        edit.setPassword(true);
        auto* show = new CheckBox(&dialog, toWxString(tr("Show")));
        dialog.addControl(show, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
        show->clicked.connect([&edit](bool checked) { edit.setPassword(!checked); }, &edit);
    });
}

}  // namespace vorn::gui::wx::msgbox
