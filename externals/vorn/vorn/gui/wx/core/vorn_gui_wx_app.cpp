#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

#include <mutex>
#include <utility>

#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/signal/vorn_messagedelegateserver.h"

namespace vorn::gui::wx {

namespace {

App* theApp = nullptr;
bool darkTheme = false;

}  // namespace

// Where the queue's wake-up hook and the delegate server's loop deliver:
// the App's dispatcher while the App lives, nothing before or after. They
// hold this process-wide door, never the App, so a post racing the App's
// destruction touches no dead object.
class App::Door : public MessageDelegateEventLoop {
public:
    static Door& instance() {
        static Door door;
        return door;
    }

    void open(wxEvtHandler* handler) {
        const std::lock_guard lock(mutex_);
        handler_ = handler;
    }

    void wake() { deliver(new wxThreadEvent(wxEVT_THREAD, kQueueWake)); }

    void addPendingEvent(MessageDelegate* delegate) override {
        auto* event = new wxThreadEvent(wxEVT_THREAD, kDelegate);
        event->SetPayload(delegate);
        deliver(event);
    }

    static constexpr int kQueueWake = 1;
    static constexpr int kDelegate = 2;

private:
    void deliver(wxEvent* event) {
        std::unique_lock lock(mutex_);
        if (handler_ != nullptr) {
            wxQueueEvent(handler_, event);
        } else {
            lock.unlock();
            delete event;
        }
    }

    std::mutex mutex_;
    wxEvtHandler* handler_ = nullptr;
};

App::App() : dispatcher_(std::make_unique<wxEvtHandler>()) {
    theApp = this;
    dispatcher_->Bind(wxEVT_THREAD, [](wxThreadEvent& event) {
        if (event.GetId() == Door::kDelegate) {
            MessageDelegateServer::instance().processEvent(event.GetPayload<MessageDelegate*>());
            return;
        }
        try {
            MainThreadQueue::instance().processPending();
        } catch (...) {
            // The calls behind the failed one must not wait for a further post.
            Door::instance().wake();
            throw;
        }
    });
    Door& door = Door::instance();
    door.open(dispatcher_.get());
    MainThreadQueue::instance().setWakeUp([&door] { door.wake(); });
    // Delegates posted before the App existed are queued now, calls too.
    MessageDelegateServer::instance().setEventLoop(&door);
    door.wake();
}

App::~App() {
    theApp = nullptr;
    Door& door = Door::instance();
    door.open(nullptr);
    MainThreadQueue::instance().setWakeUp(nullptr);
    MessageDelegateServer::instance().setEventLoop(nullptr);
    // Its queued events go with it; posted calls and delegates stay queued.
    dispatcher_.reset();
}

App* App::instance() {
    return theApp;
}

void App::postToMainThread(std::shared_ptr<SignalImpl<>> signal) {
    MainThreadQueue::instance().post(std::move(signal));
}

bool App::isDarkTheme() {
    return darkTheme;
}

void App::setDarkTheme(bool dark) {
    darkTheme = dark;
}

long App::adjustPanelBorder(long style) {
    if (darkTheme && (style & wxBORDER_MASK) == wxBORDER_THEME) {
        return (style & ~wxBORDER_MASK) | wxBORDER_SIMPLE;
    }
    return style;
}

long App::adjustControlBorder(long style) {
    if (darkTheme && (style & wxBORDER_MASK) == 0) {
        return style | wxBORDER_SIMPLE;
    }
    return adjustPanelBorder(style);
}

int App::OnExit() {
    exiting.emit();
    return wxApp::OnExit();
}

}  // namespace vorn::gui::wx
