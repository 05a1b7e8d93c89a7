#pragma once

#include <type_traits>  // <wx/weakref.h> needs it first

#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_fade.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_frame.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_guardedptr.h"

class wxHtmlWindow;

namespace vorn::gui::wx {

class NotificationPanel;

// An action button of a notification. A highlighted one also dismisses it.
struct NotificationButton {
    String label;
    String toolTip;
    std::function<void()> action;
    bool highlighted = false;
};

using NotificationButtons = std::list<NotificationButton>;

// A non-modal message in the corner of the main window. Always owned by a
// shared pointer; posted through the show functions below.
class Notification : public std::enable_shared_from_this<Notification> {
public:
    enum Kind { Error = 1, Warning = 2, Information = 3 };

    // Fades the pop-up out ms after this call (or after its fade-in); 0: never.
    void setAutoClose(int ms);
    bool isVisible() const;
    // Takes the notification away, with its pop-up.
    void dismiss();

    int kind = Information;
    // Empty: the kind's icon.
    Icon icon;
    // HTML body text.
    String text;
    // Lets code find a notification it posted before.
    std::string key;
    NotificationButtons buttons;
    // Called with the target of a clicked link.
    std::function<void(const String&)> linkHandler;
    GuardedPtr<NotificationPanel> panel;
};

std::shared_ptr<Notification> showInfo(const String& text, NotificationButtons buttons = {});
std::shared_ptr<Notification> showInfo(const Icon& icon, const String& text, NotificationButtons buttons = {});
std::shared_ptr<Notification> showWarning(const String& text, NotificationButtons buttons = {});
std::shared_ptr<Notification> showError(const String& text, NotificationButtons buttons = {});

// Keeps the current notifications and stacks their pop-ups upwards from the
// bottom-right corner of the main window, oldest lowest. GUI thread only.
class NotificationController : public wxEvtHandler, public GuardedObject {
public:
    static NotificationController& instance();

    bool hasMainWindow() const { return mainWindow_ != nullptr; }
    // Once per run; a second call throws, also after the first window died.
    void setMainWindow(wxWindow* window);

    void add(const std::shared_ptr<Notification>& notification);
    void remove(const std::shared_ptr<Notification>& notification);
    // The first notification posted with key; null when none.
    std::shared_ptr<Notification> find(const std::string& key) const;
    const std::list<std::shared_ptr<Notification>>& notifications() const { return notifications_; }

    void relayout();
    // One relayout on the next turn of the event loop, however often asked.
    void postDeferredUpdate();
    bool isDeferredUpdatePending() const { return deferredUpdatePending_; }

private:
    NotificationController() = default;

    void show(const std::shared_ptr<Notification>& notification);
    void onSize(wxSizeEvent& event);
    void onMainWindowChanged(wxEvent& event);

    wxWeakRef<wxWindow> mainWindow_;
    bool mainWindowSet_ = false;
    std::list<std::shared_ptr<Notification>> notifications_;
    bool deferredUpdatePending_ = false;
};

// The borderless frame that holds one notification's panel.
class NotificationPopupFrame : public Frame {
public:
    explicit NotificationPopupFrame(wxWindow* parent);
};

// The contents of one pop-up: icon, HTML text, close button and action
// buttons; it fades in, may close itself after a while and fades out.
class NotificationPanel : public Panel {
public:
    static constexpr int fadeMs = 300;
    static constexpr int tickMs = 30;
    static constexpr int shownAlpha = 248;

    NotificationPanel(wxWindow* parent, NotificationController* controller,
                      const std::shared_ptr<Notification>& notification);

    void show();
    void fadeOut();
    // Takes the notification away, then fades out (or hides when not shown).
    void close();
    void hide();
    void setAutoClose(int ms);
    int currentAlpha() const;
    void setAlpha(int alpha);
    void setTargetAlpha(int alpha) { fade_.target = alpha; }
    bool isFading() const { return fading_; }
    int autoCloseMs() const { return autoCloseMs_; }
    wxHtmlWindow* textView() const { return view_; }

private:
    void addIcon(const Notification& notification, wxSizer& row);
    void addCloseButton(wxSizer& row);
    void addActionButtons(const Notification& notification, wxSizer& row);
    void setPage(const Notification& notification, int width);
    void forgetNotification();
    void startTimer();
    void onTimer(wxTimerEvent& event);

    NotificationController* controller_;
    std::weak_ptr<Notification> notification_;
    wxHtmlWindow* view_ = nullptr;
    wxWindow* popup_;
    Fade fade_;
    int currentAlpha_ = 255;
    bool fading_ = false;
    wxTimer timer_;
    wxStopWatch stopWatch_;
    bool destroyOnHide_ = true;
    int autoCloseMs_ = 0;
};

}  // namespace vorn::gui::wx
