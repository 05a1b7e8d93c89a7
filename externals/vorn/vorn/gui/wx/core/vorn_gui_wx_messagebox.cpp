#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <utility>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_scopeguards.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/system/vorn_file.h"

namespace vorn::gui::wx {

namespace {

struct AbortRetryIgnoreAnswer {
    int dialogAnswer;
    int answer;
};

// The dialog offers yes, no and cancel buttons, relabelled.
constexpr AbortRetryIgnoreAnswer abortRetryIgnoreAnswers[] = {
    {wxID_YES, wxID_ABORT},
    {wxID_NO, wxID_RETRY},
    {wxID_CANCEL, wxID_IGNORE},
};

int abortRetryIgnoreAnswer(int dialogAnswer) {
    for (const auto& row : abortRetryIgnoreAnswers) {
        if (row.dialogAnswer == dialogAnswer) {
            return row.answer;
        }
    }
    return dialogAnswer;
}

MessageBoxPresenter& presenter() {
    static MessageBoxPresenter installed = showNativeMessageBox;
    return installed;
}

struct BoxLine {
    long icon;  // 0 matches any style
    int level;
    const char* prefix;
};

// The first row whose icon the style carries decides.
constexpr BoxLine boxLines[] = {
    {wxICON_ERROR, logging::Error, "AppMessageBox: Error: "},
    {wxICON_WARNING, logging::Warning, "AppMessageBox: Warning: "},
    {0, logging::Info, "AppMessageBox: Message: "},
};

String displayName() {
    return wxTheApp != nullptr ? fromWxString(wxTheApp->GetAppDisplayName()) : String();
}

int quietAnswer(const String& text, long style) {
    logMessageBoxLine(text, style);
    setLastQuietMessage(text);
    return wxID_CANCEL;
}

}  // namespace

MessageBoxPresenterScope::MessageBoxPresenterScope(MessageBoxPresenter installed)
    : previous_(std::exchange(presenter(), std::move(installed))) {}

MessageBoxPresenterScope::~MessageBoxPresenterScope() {
    presenter() = std::move(previous_);
}

int presentMessageBox(const MessageBoxRequest& request) {
    if (App* app = App::instance()) {
        app->hideSplash();
    }
    return presenter()(request);
}

int showNativeMessageBox(const MessageBoxRequest& request) {
    wxWindow* parent = request.parent;
    if (parent == nullptr && wxTheApp != nullptr) {
        parent = wxTheApp->GetTopWindow();
    }
    const long buttons = request.abortRetryIgnore ? wxYES_NO | wxCANCEL : 0;
    // On the heap and watched: closing the parent may destroy it in its loop.
    wxWeakRef<wxMessageDialog> dialog =
        new wxMessageDialog(parent, toWxString(request.message), toWxString(request.caption), request.style | buttons);
    if (request.abortRetryIgnore) {
        dialog->SetYesNoCancelLabels(toWxString(tr("Abort")), toWxString(tr("Retry")), toWxString(tr("Ignore")));
    }
    int answer = wxID_CANCEL;
    {
        const wxWindowDisabler disabler(parent);
        answer = dialog->ShowModal();
    }
    if (dialog) {
        dialog->Destroy();
    }
    return request.abortRetryIgnore ? abortRetryIgnoreAnswer(answer) : answer;
}

void logMessageBoxLine(const String& message, long style) {
    for (const BoxLine& line : boxLines) {
        if (line.icon == 0 || (style & line.icon) != 0) {
            logging::log(line.level, line.prefix, toUtf8(message));
            return;
        }
    }
}

void logCustomMessageBoxLine(const String& message, const String& caption) {
    logging::log(logging::Info, "AppCustomMessageBox: ", toUtf8(caption), ": ", toUtf8(message));
}

void logDetailedMessageBoxLine(const String& message) {
    logging::log(logging::Info, "AppDetailedMessageBox: ", toUtf8(message));
}

int AppMessageBox(const String& message, long style, wxWindow* parent) {
    logMessageBoxLine(message, style);
    return presentMessageBox({message, displayName(), style, parent});
}

int AppCustomMessageBox(const String& message, const String& caption, long style, wxWindow* parent) {
    logCustomMessageBoxLine(message, caption);
    return presentMessageBox({message, caption, style, parent});
}

int showError(const String& text, wxWindow* parent) {
    constexpr long style = wxOK | wxICON_ERROR;
    return quietMessageDepth() > 0 ? quietAnswer(text, style) : AppMessageBox(text, style, parent);
}

int showWarning(const String& text, long style, wxWindow* parent) {
    const long warning = style | wxICON_WARNING;
    return quietMessageDepth() > 0 ? quietAnswer(text, warning) : AppMessageBox(text, warning, parent);
}

QuietMessageScope::QuietMessageScope() {
    if (quietMessageDepth() == 0) {
        setLastQuietMessage(String());
    }
    ++quietMessageDepth();
}

QuietMessageScope::~QuietMessageScope() {
    --quietMessageDepth();
}

bool checkOverwriteAllowed(const String& path, int options) {
    if (quietMessageDepth() == 0 || !pathExists(path)) {
        return true;
    }
    if ((options & overwriteAllowed) == 0) {
        setLastQuietMessage(
            tr("File already exists and overwrites are not allowed by the file options (OverwriteAllow == false).\n") +
            path);
        return false;
    }
    if ((options & overwriteWithoutAsking) != 0) {
        return true;
    }
    if (AppMessageBox(tr("Save Project: Overwrite file?\n%0").arg(path), wxYES_NO | wxICON_QUESTION) == wxID_YES) {
        return true;
    }
    if (lastQuietMessage().isEmpty()) {
        setLastQuietMessage(tr("User did not allow file overwrite."));
    }
    return false;
}

}  // namespace vorn::gui::wx
