#pragma once

#include <wx/string.h>

#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_taskdialogbutton.h"

class wxWindow;

// The questions and messages that need the toolkit's own dialogs. Each logs
// its line first, hides the splash window and, without a parent, sits on
// the application's top window. GUI thread only.
namespace vorn::gui::wx::msgbox {

// Placement of message-box buttons and of the prompts' OK and Cancel.
constexpr int messageBoxPlacement = 512;
constexpr int promptPlacement = 2304;

// The presenter a program installs so that message boxes follow the theme:
// under the dark theme a custom dialog, else the desktop's box.
int presentThemedMessageBox(const MessageBoxRequest& request);

// The dark-theme box's buttons for a message box style, and the name of
// its themed icon (empty: no icon).
TaskDialogButtons messageBoxButtons(long style, bool abortRetryIgnore = false);
std::string messageBoxIconName(long style);

// Answers the id of the button pressed.
int AppCustomMessageBox(const String& message, const Icon& icon, const TaskDialogButtons& buttons,
                        wxWindow* parent = nullptr, const String& caption = String());

// A message with a scrollable, read-only details text; without an icon the
// error icon.
int AppDetailedMessageBox(const String& message, const String& details, const Icon& icon,
                          const TaskDialogButtons& buttons);
int AppDetailedMessageBox(const String& message, const String& details, const TaskDialogButtons& buttons);

// The text typed, or the empty text when the user cancels.
String AppGetTextFromUser(const wxString& message, const wxString& initialText, const Icon& icon, wxWindow* parent,
                          const String& caption);
String AppGetTextFromUser(const wxString& message, wxWindow* parent = nullptr);
String AppGetPasswordFromUser(wxWindow* parent, const String& message, const Icon& icon, const String& caption);

// The question asked when a copied file would replace an existing one.
struct FileConflictPrompt {
    explicit FileConflictPrompt(const String& destinationPath);

    String destination;
    // A free name for a copy of the destination.
    String copyPath;
    String title;
    String instruction;
    String fileName;
    bool allowSkip = true;
    Icon icon;
    Icon keepBothIcon;
    Icon replaceIcon;
    Icon skipIcon;
};

// wxID_REPLACE, wxID_COPY (keep both), wxID_IGNORE (skip) or wxID_CANCEL;
// applyToAll, when given, offers the choice for all conflicts and receives it.
int askFileConflict(const FileConflictPrompt& prompt, wxWindow* parent, bool* applyToAll);

}  // namespace vorn::gui::wx::msgbox
