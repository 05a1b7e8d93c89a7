#pragma once

#include <wx/app.h>

#include <memory>

#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The toolkit application base. Exactly one exists; it delivers the calls
// and signals posted through MainThreadQueue and the delegates of
// MessageDelegateServer on the GUI thread, woken by toolkit events, and
// announces the end of the program.
class App : public wxApp {
public:
    App();
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The application, or null before it is made and once its destruction began.
    static App* instance();

    // From any thread: emits the signal on the GUI thread, once per post, in
    // the order of the posting thread's other posts, unless it is gone by then.
    static void postToMainThread(std::shared_ptr<SignalImpl<>> signal);

    static bool isDarkTheme();
    static void setDarkTheme(bool dark);
    // Under the dark theme a themed border (and, for controls, the default
    // one) becomes a simple line, which the dark colours draw well.
    static long adjustPanelBorder(long style);
    static long adjustControlBorder(long style);

    // Emitted by OnExit, before the toolkit's own clean-up.
    Signal<> exiting;

    int OnExit() override;

private:
    class Door;

    std::unique_ptr<wxEvtHandler> dispatcher_;
};

}  // namespace vorn::gui::wx
