#pragma once

#include <cstdint>
#include <memory>

#include "vorn/gui/wx/core/vorn_gui_wx_animtimerthread.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The shared frame clock of animated widgets: emits tick on the GUI thread
// once per frame. While the active event loop is exiting it slows down to
// one frame every 100 ms and emits nothing.
class AnimTimer : public RefCountedGuardedObject {
public:
    // A negative frame rate means 24 frames per second; 0 throws
    // std::invalid_argument.
    explicit AnimTimer(int fps);
    ~AnimTimer() override;
    AnimTimer(const AnimTimer&) = delete;
    AnimTimer& operator=(const AnimTimer&) = delete;

    // The shared timers at 24 and 60 frames per second. Each lives while a
    // returned pointer holds it and is made again on the next request after
    // that. GUI thread only.
    static RefCountedGuardedPtr<AnimTimer> instance();
    static RefCountedGuardedPtr<AnimTimer> instance60();
    // Stops the threads of the shared timers still alive; the application
    // calls it as it ends, before the toolkit goes.
    static void shutdownSharedTimers();

    // The period at construction is whole milliseconds per frame; after a
    // slow phase it becomes the exact microseconds per frame.
    static std::int64_t startPeriodUs(int fps);
    static std::int64_t frameRatePeriodUs(int fps);

    // Sets the thread's period back to the frame rate.
    void applyFrameRate();

    int fps() const { return fps_; }
    bool isThrottled() const { return throttled_; }
    AnimTimerThread& thread() { return *thread_; }

    Signal<> tick;

private:
    void onTick();
    void stop();

    int fps_;
    bool throttled_ = false;
    std::unique_ptr<AnimTimerThread> thread_;
};

}  // namespace vorn::gui::wx
