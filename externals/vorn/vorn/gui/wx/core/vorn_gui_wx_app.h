#pragma once

#include <wx/app.h>

#include <memory>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_signal.h"

class wxWindow;

namespace vorn {
class Settings;
class Thread;
}  // namespace vorn

namespace vorn::gui::wx {

// A global event filter: answers -1 to let the event go on, 0 to have it
// ignored, 1 when it processed it (as wxEventFilter::FilterEvent).
using EventFilterFunction = int (*)(void* object, wxEvent& event);

// The toolkit application base; the program's application class derives from
// it. Exactly one exists. It delivers the calls and signals posted through
// MainThreadQueue and the delegates of MessageDelegateServer on the GUI
// thread, filters every event of the program, keeps the dark-theme flag and
// the version record, and restarts the program after its end when asked.
// Everything but postToMainThread belongs to the GUI thread.
class App : public wxApp {
public:
    // version: the program's version text (formatVersion of its four parts);
    // empty when it has none, and then no version is recorded.
    explicit App(const String& version = String());
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The application, or null before it is made and once its destruction began.
    static App* instance();

    // From any thread: emits the signal on the GUI thread, once per post, in
    // the order of the posting thread's other posts, unless it is gone by then.
    static void postToMainThread(std::shared_ptr<SignalImpl<>> signal);

    // Filters are asked first to last before the App's own bookkeeping;
    // adding a pair already present moves it to the front.
    void addEventFilter(void* object, EventFilterFunction filter);
    void removeEventFilter(void* object, EventFilterFunction filter);

    // Asks the top window to close; when it did, the program starts again
    // once the App is gone. False when there is no top window or it refused.
    bool requestRestart();
    // Once the App is gone, the program starts again with the
    // administrator's rights (takes precedence over a restart).
    void requestElevatedRelaunch();

    static bool isDarkTheme();
    static void setDarkTheme(bool dark);
    // Under the dark theme a themed border (and, for controls, the default
    // one) becomes a simple line, which the dark colours draw well.
    static long adjustPanelBorder(long style);
    static long adjustControlBorder(long style);
    // Under the dark theme, asks the desktop toolkit for its dark variant;
    // called before the first window exists.
    static void applyDarkWindowClasses();

    bool isAutomated() const { return automated_; }
    void setAutomated(bool automated) { automated_ = automated; }

    // The version the previous run recorded ("" on a first run) and this one's.
    const String& previousVersion() const { return previousVersion_; }
    const String& currentVersion() const { return currentVersion_; }

    // The start-up report: program and version, system, processor features.
    void logSystemInfo() const;

    // Called inside a catch-all handler: shows the current exception to the
    // user and lets them end or go on (see the definition); rethrows what
    // it cannot report.
    void reportUnhandledException();

    // The thread is stopped and joined when the App ends.
    void setWorkerThread(std::unique_ptr<Thread> worker);

    virtual void hideSplash() {}
    virtual Settings& settings() = 0;
    // A unique name for a temporary file that starts with prefix.
    virtual String makeTempFileName(const String& prefix) = 0;
    virtual void checkForUpdatesQuietly() {}
    virtual void checkForUpdates() {}
    virtual void checkForUpdateTest() {}
    // Reads the version the previous run recorded under the maker's and the
    // program's names (GetVendorName, GetAppName). Runs when the toolkit
    // initialises, after the derived constructor named the program.
    virtual void loadVersionInfo();
    // Records this run's version when it is new. Runs from the destructor,
    // where only this class's version can run.
    virtual void saveVersionInfo();

    // Emitted by OnExit, before the toolkit's own clean-up.
    Signal<> exiting;
    // (previous focus window, new focus window) whenever the focus moved.
    Signal<wxWindow*, wxWindow*> focusChanged;
    // The application became active (true) or inactive.
    Signal<bool> activated;
    // The desktop's colours changed (announced by the top window).
    static Signal<>& systemColoursChanged();

    bool Initialize(int& argc, wxChar** argv) override;
    // Makes the process log the toolkit's log target, then runs OnInit.
    bool CallOnInit() override;
    void CleanUp() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;
    void HandleEvent(wxEvtHandler* handler, wxEventFunction function, wxEvent& event) const override;
    // An exception that reaches the main loop ends it and leaves wxEntry.
    bool OnExceptionInMainLoop() override;

private:
    class Door;
    struct Filter {
        void* object;
        EventFilterFunction function;
        friend bool operator==(const Filter&, const Filter&) = default;
    };
    using FilterList = std::vector<Filter>;

    void trackFocus(wxEvent& event);
    void relaunchIfRequested() const;

    std::unique_ptr<wxEvtHandler> dispatcher_;
    // Replaced, never changed in place, so a filter may add or remove
    // filters while FilterEvent walks the list.
    std::shared_ptr<const FilterList> filters_;
    wxWindow* focusWindow_ = nullptr;
    wxWindow* previousFocusWindow_ = nullptr;
    String previousVersion_;
    String currentVersion_;
    std::unique_ptr<Thread> worker_;
    SlotConnection settingsBroadcast_;
    std::vector<String> arguments_;
    bool automated_ = false;
    bool restartRequested_ = false;
    bool elevationRequested_ = false;
};

}  // namespace vorn::gui::wx
