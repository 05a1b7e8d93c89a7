#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <typeinfo>
#include <utility>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_nonfatalexception.h"
#include "vorn/base/vorn_scopeguards.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"
#include "vorn/gui/wx/core/vorn_gui_wx_appsysteminfo.h"
#include "vorn/gui/wx/core/vorn_gui_wx_appversionkey.h"
#include "vorn/gui/wx/core/vorn_gui_wx_appwxlog.h"
#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_relaunch.h"
#include "vorn/gui/wx/core/vorn_gui_wx_settingschangedevent.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_timerserviceimpl.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/signal/vorn_messagedelegateserver.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_thread.h"

namespace vorn::gui::wx {

namespace {

App* theApp = nullptr;
bool darkTheme = false;
// Set while systemColoursChanged is emitted, so that a nested change is not announced again.
bool announcingColours = false;

// The type's name as the source spells it.
String typeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const String name = String::fromUtf8(status == 0 && demangled != nullptr ? demangled : type.name());
    std::free(demangled);
    return name;
}

// Our exceptions keep their text unconverted; the others' is UTF-8 (ASCII as a rule).
String exceptionText(const std::exception& error) {
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own != nullptr ? own->message() : String::fromUtf8(error.what());
}

const char* const unhandledExceptionText =
    "An exception occurred:\r\n%1\r\n\r\nType:\r\n%2\r\n\r\nPress \"Abort\" to terminate the program,\r\n"
    "\"Retry\" to exit the program normally and \"Ignore\" to try to continue.";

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

App::App(const String& version)
    : dispatcher_(std::make_unique<wxEvtHandler>()), filters_(std::make_shared<const FilterList>()),
      currentVersion_(version) {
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
    if (worker_) {
        worker_->signalStop();
    }
    AnimTimer::shutdownSharedTimers();
    Door& door = Door::instance();
    door.open(nullptr);
    MainThreadQueue::instance().setWakeUp(nullptr);
    MessageDelegateServer::instance().setEventLoop(nullptr);
    // Its queued events go with it; posted calls and delegates stay queued.
    dispatcher_.reset();
    saveVersionInfo();
    if (worker_) {
        worker_->stop();
    }
    relaunchIfRequested();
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

void App::addEventFilter(void* object, EventFilterFunction filter) {
    auto changed = std::make_shared<FilterList>();
    changed->reserve(filters_->size() + 1);
    changed->push_back({object, filter});
    std::remove_copy(filters_->begin(), filters_->end(), std::back_inserter(*changed), Filter{object, filter});
    filters_ = std::move(changed);
}

void App::removeEventFilter(void* object, EventFilterFunction filter) {
    auto changed = std::make_shared<FilterList>();
    std::remove_copy(filters_->begin(), filters_->end(), std::back_inserter(*changed), Filter{object, filter});
    filters_ = std::move(changed);
}

bool App::requestRestart() {
    wxWindow* top = GetTopWindow();
    if (top == nullptr || !top->Close()) {
        return false;
    }
    restartRequested_ = true;
    return true;
}

void App::requestElevatedRelaunch() {
    elevationRequested_ = true;
}

void App::applyDarkWindowClasses() {
    if (!darkTheme) {
        return;
    }
    // Looked up in the toolkit's GTK, whose headers the build does not need.
    using SettingsGetDefault = void* (*)();
    using ObjectSet = void (*)(void*, const char*, ...);
    const auto getDefault = reinterpret_cast<SettingsGetDefault>(::dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    const auto set = reinterpret_cast<ObjectSet>(::dlsym(RTLD_DEFAULT, "g_object_set"));
    if (getDefault == nullptr || set == nullptr) {
        return;
    }
    if (void* settings = getDefault()) {
        set(settings, "gtk-application-prefer-dark-theme", 1, static_cast<void*>(nullptr));
    }
}

void App::logSystemInfo() const {
    gui::wx::logSystemInfo(fromWxString(GetAppDisplayName()), currentVersion_);
}

void App::reportUnhandledException() {
    try {
        throw;
    } catch (const NonFatalException& error) {
        presentMessageBox({error.message(), "Error", wxOK | wxICON_WARNING, nullptr});
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        const String text = tr(unhandledExceptionText).arg(exceptionText(error)).arg(typeName(typeid(error)));
        MessageBoxRequest request{text, "Unhandled exception", wxICON_ERROR, nullptr};
        request.abortRetryIgnore = true;
        const int answer = presentMessageBox(request);
        if (answer == wxID_RETRY) {
            // The main loop then ends as after a normal close.
            if (wxWindow* top = GetTopWindow()) {
                top->Destroy();
            }
        } else if (answer != wxID_IGNORE) {
            std::abort();
        }
    }
}

void App::setWorkerThread(std::unique_ptr<Thread> worker) {
    if (worker_) {
        worker_->stop();
    }
    worker_ = std::move(worker);
}

void App::loadVersionInfo() {
    AppVersionKey key;
    const bool opened = key.open(fromWxString(GetVendorName()), fromWxString(GetAppName()));
    previousVersion_ = opened ? key.current() : String();
}

void App::saveVersionInfo() {
    if (currentVersion_.isEmpty() || currentVersion_ == previousVersion_) {
        return;
    }
    AppVersionKey key;
    if (key.open(fromWxString(GetVendorName()), fromWxString(GetAppName()))) {
        key.setCurrent(currentVersion_);
    }
}

Signal<>& App::systemColoursChanged() {
    static Signal<> signal;
    return signal;
}

bool App::Initialize(int& argc, wxChar** argv) {
    if (!wxApp::Initialize(argc, argv)) {
        return false;
    }
    for (int i = 0; i < argc; ++i) {
        arguments_.push_back(fromWxString(argv[i]));
    }
    loadVersionInfo();
    installToolkitTimerBackend();
    settingsBroadcast_ = connectSettingsChangedBroadcast();
    return true;
}

bool App::CallOnInit() {
    // The toolkit resets its log target after Initialize.
    installAppWxLog();
    return wxApp::CallOnInit();
}

void App::CleanUp() {
    // Both reach windows and toolkit timers, which must not outlive the toolkit.
    settingsBroadcast_.disconnect();
    restoreThreadTimerBackend();
    wxApp::CleanUp();
    removeAppWxLog();
}

int App::OnExit() {
    exiting.emit();
    return wxApp::OnExit();
}

int App::FilterEvent(wxEvent& event) {
    const std::shared_ptr<const FilterList> walked = filters_;
    for (const Filter& filter : *walked) {
        // One that an earlier filter removed may have lost its object.
        if (filters_ != walked && std::find(filters_->begin(), filters_->end(), filter) == filters_->end()) {
            continue;
        }
        const int result = filter.function(filter.object, event);
        if (result != -1) {
            return result;
        }
    }
    trackFocus(event);
    if (event.GetEventType() == wxEVT_ACTIVATE_APP) {
        activated.emit(static_cast<wxActivateEvent&>(event).GetActive());
    }
    return -1;
}

void App::HandleEvent(wxEvtHandler* handler, wxEventFunction function, wxEvent& event) const {
    if (event.GetEventType() == wxEVT_SYS_COLOUR_CHANGED && !announcingColours && handler != nullptr &&
        handler == GetTopWindow()) {
        const ValueRestorer<bool> announcing(announcingColours, true);
        systemColoursChanged().emit();
    }
    wxApp::HandleEvent(handler, function, event);
}

bool App::OnExceptionInMainLoop() {
    throw;
}

void App::trackFocus(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    const auto* focus = dynamic_cast<const wxFocusEvent*>(&event);
    if (focus == nullptr || (type != wxEVT_SET_FOCUS && type != wxEVT_KILL_FOCUS)) {
        return;
    }
    wxWindow* const self = wxDynamicCast(event.GetEventObject(), wxWindow);
    wxWindow* const other = focus->GetWindow();
    const bool gained = type == wxEVT_SET_FOCUS;
    wxWindow* const current = gained ? self : other;
    wxWindow* const previous = gained ? other : self;
    if (current == focusWindow_ && previous == previousFocusWindow_) {
        return;
    }
    focusWindow_ = current;
    previousFocusWindow_ = previous;
    focusChanged.emit(previous, current);
}

void App::relaunchIfRequested() const {
    if (!elevationRequested_ && !restartRequested_) {
        return;
    }
    const std::vector<String> parameters(arguments_.empty() ? arguments_.begin() : arguments_.begin() + 1,
                                         arguments_.end());
    if (elevationRequested_) {
        relaunchElevated(moduleFileName(), parameters);
    } else {
        restartProgram(moduleFileName(), parameters);
    }
}

}  // namespace vorn::gui::wx
