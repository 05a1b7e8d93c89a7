#pragma once

#include <functional>

#include "vorn/base/vorn_string.h"

class wxWindow;

namespace vorn::gui::wx {

// One message box as the program asks for it. Answers are wxID_* values.
struct MessageBoxRequest {
    String message;
    String caption;
    long style = 0;
    wxWindow* parent = nullptr;
    // Buttons Abort, Retry and Ignore, answered wxID_ABORT, wxID_RETRY and
    // wxID_IGNORE (the style then carries no buttons).
    bool abortRetryIgnore = false;
};

// Shows a box and answers the button chosen. Every box of the program goes
// through the one presenter installed, so tests and automation can take over.
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Installs a presenter for its lifetime; the one before comes back after.
class MessageBoxPresenterScope {
public:
    explicit MessageBoxPresenterScope(MessageBoxPresenter presenter);
    ~MessageBoxPresenterScope();
    MessageBoxPresenterScope(const MessageBoxPresenterScope&) = delete;
    MessageBoxPresenterScope& operator=(const MessageBoxPresenterScope&) = delete;

private:
    MessageBoxPresenter previous_;
};

// Hides the splash window, then hands the request to the presenter (by
// default showNativeMessageBox). GUI thread only.
int presentMessageBox(const MessageBoxRequest& request);
// The desktop's own message box, modal, other top windows disabled.
int showNativeMessageBox(const MessageBoxRequest& request);

// The log lines of the boxes, written before a box shows (and all that is
// left of a message suppressed in quiet mode). UTF-8, like the whole log.
// The style's icon decides the level: error, warning, else a message.
void logMessageBoxLine(const String& message, long style);
void logCustomMessageBoxLine(const String& message, const String& caption);
void logDetailedMessageBoxLine(const String& message);

// A box captioned with the program's display name.
int AppMessageBox(const String& message, long style, wxWindow* parent = nullptr);
int AppCustomMessageBox(const String& message, const String& caption, long style, wxWindow* parent = nullptr);

// Messages that respect the quiet mode: while the calling thread's quiet
// depth is above 0 they are only logged and kept as the last quiet message,
// and answer wxID_CANCEL.
int showError(const String& text, wxWindow* parent = nullptr);
int showWarning(const String& text, long style, wxWindow* parent = nullptr);

// What another program driving the designer opens around each of its calls:
// the outermost scope starts with an empty last quiet message; scopes nest.
class QuietMessageScope {
public:
    QuietMessageScope();
    ~QuietMessageScope();
    QuietMessageScope(const QuietMessageScope&) = delete;
    QuietMessageScope& operator=(const QuietMessageScope&) = delete;
};

// Option bits of checkOverwriteAllowed.
constexpr int overwriteAllowed = 0x1;
constexpr int overwriteWithoutAsking = 0x2;

// Whether a program driving the designer may save over path. Outside a
// quiet scope, or when nothing is there, it may; else the options decide
// (asking the user when overwriting is allowed but not unasked), and a
// refusal is explained in the last quiet message.
bool checkOverwriteAllowed(const String& path, int options);

}  // namespace vorn::gui::wx
