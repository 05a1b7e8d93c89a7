#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"

#include <wx/msgdlg.h>

#include <utility>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_scopeguards.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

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

int showMessageDialog(const MessageBoxRequest& request) {
    const long buttons = request.abortRetryIgnore ? wxYES_NO | wxCANCEL : 0;
    wxMessageDialog dialog(request.parent, toWxString(request.message), toWxString(request.caption),
                           request.style | buttons);
    if (!request.abortRetryIgnore) {
        return dialog.ShowModal();
    }
    dialog.SetYesNoCancelLabels(toWxString(tr("Abort")), toWxString(tr("Retry")), toWxString(tr("Ignore")));
    const int dialogAnswer = dialog.ShowModal();
    for (const auto& row : abortRetryIgnoreAnswers) {
        if (row.dialogAnswer == dialogAnswer) {
            return row.answer;
        }
    }
    return dialogAnswer;
}

MessageBoxPresenter& presenter() {
    static MessageBoxPresenter installed = showMessageDialog;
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

}  // namespace vorn::gui::wx
