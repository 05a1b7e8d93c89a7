#include "vorn/gui/wx/dialogs/vorn_gui_wx_notification.h"

#include <wx/dcscreen.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_closebutton.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_htmlpage.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_imagewidget.h"
#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn::gui::wx {

namespace {

// The text whose width in the panel's font is the pop-up's width.
constexpr const char* widthSample = "1234567890 1234567890 1234567890 1234567890 1234567890 1234567890";

constexpr int shadowSize = 16;
constexpr int stackMargin = 10;

const char* kindIconName(int kind) {
    switch (kind) {
        case Notification::Error:
            return "error.png";
        case Notification::Warning:
            return "warning.png";
        default:
            return "info.png";
    }
}

std::shared_ptr<Notification> post(int kind, const Icon& icon, const String& text, NotificationButtons buttons) {
    auto notification = std::make_shared<Notification>();
    notification->kind = kind;
    notification->icon = icon;
    notification->text = text;
    notification->buttons = std::move(buttons);
    NotificationController::instance().add(notification);
    return notification;
}

}  // namespace

void Notification::setAutoClose(int ms) {
    if (NotificationPanel* shown = panel.get()) {
        shown->setAutoClose(ms);
    }
}

bool Notification::isVisible() const {
    const NotificationPanel* shown = panel.get();
    return shown != nullptr && shown->IsShown();
}

void Notification::dismiss() {
    NotificationController::instance().remove(shared_from_this());
}

std::shared_ptr<Notification> showInfo(const String& text, NotificationButtons buttons) {
    return post(Notification::Information, Icon(), text, std::move(buttons));
}

std::shared_ptr<Notification> showInfo(const Icon& icon, const String& text, NotificationButtons buttons) {
    return post(Notification::Information, icon, text, std::move(buttons));
}

std::shared_ptr<Notification> showWarning(const String& text, NotificationButtons buttons) {
    return post(Notification::Warning, Icon(), text, std::move(buttons));
}

std::shared_ptr<Notification> showError(const String& text, NotificationButtons buttons) {
    return post(Notification::Error, Icon(), text, std::move(buttons));
}

NotificationController& NotificationController::instance() {
    static NotificationController controller;
    return controller;
}

void NotificationController::setMainWindow(wxWindow* window) {
    if (mainWindowSet_) {
        throw Exception(tr("NotificationController: main window already set"));
    }
    mainWindowSet_ = true;
    mainWindow_ = window;
    window->Bind(wxEVT_SIZE, &NotificationController::onSize, this);
    window->Bind(wxEVT_SIZING, &NotificationController::onMainWindowChanged, this);
    window->Bind(wxEVT_MOVE, &NotificationController::onMainWindowChanged, this);
    window->Bind(wxEVT_ACTIVATE, &NotificationController::onMainWindowChanged, this);
    window->Bind(wxEVT_PAINT, &NotificationController::onMainWindowChanged, this);
}

void NotificationController::onSize(wxSizeEvent& event) {
    event.Skip();
    postDeferredUpdate();
}

void NotificationController::onMainWindowChanged(wxEvent& event) {
    event.Skip();
    relayout();
}

void NotificationController::add(const std::shared_ptr<Notification>& notification) {
    notifications_.push_back(notification);
    if (!notification->panel) {
        show(notification);
    }
}

void NotificationController::remove(const std::shared_ptr<Notification>& notification) {
    notifications_.remove(notification);
    if (NotificationPanel* panel = notification->panel.get()) {
        panel->close();
    }
}

std::shared_ptr<Notification> NotificationController::find(const std::string& key) const {
    const auto found = std::find_if(notifications_.begin(), notifications_.end(),
                                    [&key](const auto& notification) { return notification->key == key; });
    return found != notifications_.end() ? *found : nullptr;
}

void NotificationController::show(const std::shared_ptr<Notification>& notification) {
    if (!mainWindow_) {
        return;
    }
    auto* popup = new NotificationPopupFrame(mainWindow_.get());
    auto* panel = new NotificationPanel(popup, this, notification);
    notification->panel = panel;
    panel->setTargetAlpha(NotificationPanel::shownAlpha);
    if (!panel->isFading() && popup->IsShown()) {
        panel->setAlpha(NotificationPanel::shownAlpha);
    }
    popup->SetSize(panel->GetSize());
    relayout();
    panel->show();
}

void NotificationController::relayout() {
    deferredUpdatePending_ = false;
    if (!mainWindow_) {
        return;
    }
    const wxSize client = mainWindow_->GetClientSize();
    const wxPoint corner = mainWindow_->ClientToScreen(wxPoint(client.x - 1, client.y - 1));
    const int margin = static_cast<int>(scaleToDpi(mainWindow_.get(), static_cast<unsigned>(stackMargin)));
    int bottom = corner.y - margin;
    for (const auto& notification : notifications_) {
        if (NotificationPanel* panel = notification->panel.get()) {
            wxWindow* frame = panel->GetParent();
            const wxSize size = frame->GetSize();
            frame->Move(corner.x - margin - size.x, bottom - size.y);
            bottom -= size.y + margin;
        }
    }
}

void NotificationController::postDeferredUpdate() {
    if (deferredUpdatePending_) {
        return;
    }
    deferredUpdatePending_ = true;
    postToMainThread(GuardedPtr<NotificationController>(this),
                     [](NotificationController& controller) { controller.relayout(); });
}

NotificationPopupFrame::NotificationPopupFrame(wxWindow* parent)
    : Frame(parent, "NotificationPanel", wxDefaultPosition, wxDefaultSize, "NotificationPanel") {
    SetAutoLayout(false);
}

NotificationPanel::NotificationPanel(wxWindow* parent, NotificationController* controller,
                                     const std::shared_ptr<Notification>& notification)
    : Panel(parent), controller_(controller), notification_(notification), popup_(parent), timer_(this) {
    setBackgroundColour(SmartColour(wxSYS_COLOUR_WINDOW));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    addIcon(*notification, *top);
    view_ = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxHW_SCROLLBAR_NEVER,
                             "htmlWindow");
    view_->SetHTMLBackgroundColour(backgroundColour());
    view_->Bind(wxEVT_HTML_LINK_CLICKED, [this](wxHtmlLinkEvent& event) {
        const std::shared_ptr<Notification> owner = notification_.lock();
        if (owner && owner->linkHandler) {
            owner->linkHandler(fromWxString(event.GetLinkInfo().GetHref()));
        }
    });
    top->Add(view_, 1, wxEXPAND);
    addCloseButton(*top);
    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    actions->AddStretchSpacer();
    addActionButtons(*notification, *actions);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND);
    sizer->Add(actions, 0, wxEXPAND);
    SetSizer(sizer);
    const int width = fontScreenDC(GetFont())->GetTextExtent(widthSample).x;
    SetMinSize(wxSize(width, -1));
    SetSize(wxSize(width, GetSize().y));
    Layout();
    setPage(*notification, width);
    DropShadow shadow;
    shadow.setSize(static_cast<int>(scaleToDpi(this, static_cast<unsigned>(shadowSize))));
    new ShadowDecoratorFrame(this, shadow);
    Bind(wxEVT_TIMER, &NotificationPanel::onTimer, this);
}

void NotificationPanel::addIcon(const Notification& notification, wxSizer& row) {
    const Icon icon = notification.icon.empty() ? loadThemedPng(kindIconName(notification.kind)) : notification.icon;
    if (icon.empty()) {
        return;
    }
    auto* image = new ImageWidget(this, icon);
    image->setBackgroundColour(background());
    row.Add(image, 0, wxLEFT | wxTOP | wxBOTTOM, borderSize());
}

void NotificationPanel::addCloseButton(wxSizer& row) {
    Button* button = makeCloseButton(this, getThemeColour(wxSYS_COLOUR_WINDOWTEXT), wxSize(24, 24));
    button->setNormalBackgroundColour(SmartColour(wxSYS_COLOUR_WINDOW));
    button->setHoverBackgroundColour(SmartColour(wxSYS_COLOUR_BTNFACE));
    button->clicked.connect([this] { close(); }, this);
    row.Add(button);
}

void NotificationPanel::addActionButtons(const Notification& notification, wxSizer& row) {
    for (const NotificationButton& description : notification.buttons) {
        auto* button = new Button(this, toWxString(description.label));
        button->SetToolTip(toWxString(description.toolTip));
        if (description.highlighted) {
            button->setNormalBackgroundColour(highlightTint(0.8));
            button->setNormalForegroundColour(SmartColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
            button->setHoverBackgroundColour(SmartColour(wxSYS_COLOUR_HIGHLIGHT));
            button->enableCustomDraw();
        }
        button->clicked.connect(
            [this, action = description.action, highlighted = description.highlighted] {
                if (highlighted) {
                    if (const std::shared_ptr<Notification> owner = notification_.lock()) {
                        controller_->remove(owner);
                    }
                }
                if (action) {
                    action();
                }
            },
            this);
        row.Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, borderSize());
    }
}

void NotificationPanel::setPage(const Notification& notification, int width) {
    view_->SetPage(htmlPage(toWxString(notification.text), backgroundColour(), getThemeColour(wxSYS_COLOUR_WINDOWTEXT),
                            getThemeColour(wxSYS_COLOUR_HIGHLIGHT)));
    if (const wxHtmlContainerCell* content = view_->GetInternalRepresentation()) {
        view_->SetMinSize(wxSize(-1, content->GetHeight()));
    }
    const wxSize best = GetBestSize();
    SetSize(wxSize(std::max(best.x, width), best.y));
    Layout();
}

void NotificationPanel::show() {
    Show();
    popup_->SetSize(GetSize());
    fading_ = true;
    fade_.fadingIn = true;
    fade_.durationMs = fadeMs;
    setAlpha(0);
    popup_->Show();
    stopWatch_.Start();
    timer_.Start(tickMs);
}

int NotificationPanel::currentAlpha() const {
    if (!popup_->IsShown()) {
        return 0;
    }
    return fading_ ? fade_.alphaAt(stopWatch_.Time()) : fade_.target;
}

void NotificationPanel::setAlpha(int alpha) {
    setWindowAlpha(*popup_, alpha, currentAlpha_);
}

void NotificationPanel::startTimer() {
    if (!timer_.IsRunning()) {
        timer_.Start(tickMs);
    }
}

void NotificationPanel::onTimer(wxTimerEvent&) {
    const long elapsed = stopWatch_.Time();
    if (fading_) {
        setAlpha(fade_.alphaAt(elapsed));
        if (elapsed >= fade_.durationMs) {
            if (autoCloseMs_ == 0) {
                timer_.Stop();
            }
            fading_ = false;
            stopWatch_.Start();
            if (!fade_.fadingIn) {
                timer_.Stop();
                forgetNotification();
                hide();
            }
        }
        return;
    }
    if (autoCloseMs_ != 0) {
        if (!timer_.IsRunning()) {
            timer_.Start(tickMs);
        } else if (elapsed > autoCloseMs_) {
            fadeOut();
        }
    }
}

void NotificationPanel::fadeOut() {
    fading_ = true;
    fade_.fadingIn = false;
    fade_.durationMs = fadeMs;
    stopWatch_.Start();
    timer_.Start(tickMs);
}

void NotificationPanel::setAutoClose(int ms) {
    autoCloseMs_ = ms;
    stopWatch_.Start();
    startTimer();
}

// A notification whose pop-up has gone is gone too, so that its key does not
// keep a new one from being posted.
void NotificationPanel::forgetNotification() {
    const std::shared_ptr<Notification> owner = std::exchange(notification_, {}).lock();
    if (owner) {
        owner->panel.reset();
        controller_->remove(owner);
    }
}

void NotificationPanel::close() {
    forgetNotification();
    if (IsShown() && popup_->IsShown()) {
        fadeOut();
    } else {
        fading_ = false;
        hide();
    }
}

void NotificationPanel::hide() {
    timer_.Stop();
    Hide();
    popup_->Hide();
    if (destroyOnHide_) {
        destroyLater(popup_);
    }
}

}  // namespace vorn::gui::wx
