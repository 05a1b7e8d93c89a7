#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>

namespace vorn {

// Owns the toolkit timer behind TimerService and calls the service's
// callback on the GUI thread when it expires.
class TimerServiceImpl : public wxEvtHandler {
public:
    // Calling back with an empty callback throws std::bad_function_call.
    explicit TimerServiceImpl(std::function<void()> callback);
    ~TimerServiceImpl() override = default;
    TimerServiceImpl(const TimerServiceImpl&) = delete;
    TimerServiceImpl& operator=(const TimerServiceImpl&) = delete;

    wxTimer& timer() { return timer_; }
    const wxTimer& timer() const { return timer_; }

private:
    void onTimer(wxTimerEvent& event);

    // Declared first, so the callback goes before the timer.
    wxTimer timer_;
    std::function<void()> callback_;
};

}  // namespace vorn

namespace vorn::gui::wx {

// The application moves the process-wide TimerService onto the toolkit's
// timer once the toolkit is up, and back onto its timer thread before the
// toolkit goes (a toolkit timer must not outlive it). GUI thread only.
void installToolkitTimerBackend();
void restoreThreadTimerBackend();

}  // namespace vorn::gui::wx
