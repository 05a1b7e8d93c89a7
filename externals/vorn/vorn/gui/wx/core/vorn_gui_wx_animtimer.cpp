#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"

#include <wx/evtloop.h>

#include <stdexcept>

namespace vorn::gui::wx {

namespace {

constexpr int kDefaultFps = 24;
constexpr std::int64_t kThrottledPeriodUs = 100000;

int effectiveFps(int fps) {
    if (fps == 0) {
        throw std::invalid_argument("AnimTimer: a frame rate of 0 has no period");
    }
    return fps < 0 ? kDefaultFps : fps;
}

// The toolkit keeps a loop's exit request to itself; this reads it.
struct LoopExitRequest : wxEventLoopBase {
    static bool of(const wxEventLoopBase& loop) { return loop.*(&LoopExitRequest::m_shouldExit); }
};

bool activeLoopIsExiting() {
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return loop != nullptr && LoopExitRequest::of(*loop);
}

RefCountedGuardedPtr<AnimTimer> shared(GuardedPtr<AnimTimer>& cached, int fps) {
    if (AnimTimer* alive = cached.get()) {
        return alive;
    }
    RefCountedGuardedPtr<AnimTimer> made(new AnimTimer(fps));
    cached = made.get();
    return made;
}

// Watch the shared timers without keeping them alive.
GuardedPtr<AnimTimer>& shared24() {
    static GuardedPtr<AnimTimer> timer;
    return timer;
}

GuardedPtr<AnimTimer>& shared60() {
    static GuardedPtr<AnimTimer> timer;
    return timer;
}

}  // namespace

AnimTimer::AnimTimer(int fps) : fps_(fps), thread_(std::make_unique<AnimTimerThread>()) {
    thread_->setPeriod(startPeriodUs(fps));
    thread_->setCallback([this] { onTick(); });
    thread_->start();
}

AnimTimer::~AnimTimer() {
    stop();
}

std::int64_t AnimTimer::startPeriodUs(int fps) {
    return (1000 / effectiveFps(fps)) * 1000;
}

std::int64_t AnimTimer::frameRatePeriodUs(int fps) {
    return 1000000 / effectiveFps(fps);
}

RefCountedGuardedPtr<AnimTimer> AnimTimer::instance() {
    return shared(shared24(), -1);
}

RefCountedGuardedPtr<AnimTimer> AnimTimer::instance60() {
    return shared(shared60(), 60);
}

void AnimTimer::shutdownSharedTimers() {
    for (GuardedPtr<AnimTimer>* cached : {&shared24(), &shared60()}) {
        if (AnimTimer* timer = cached->get()) {
            timer->stop();
        }
    }
}

void AnimTimer::applyFrameRate() {
    thread_->setPeriod(frameRatePeriodUs(fps_));
}

void AnimTimer::onTick() {
    if (activeLoopIsExiting()) {
        thread_->setPeriod(kThrottledPeriodUs);
        throttled_ = true;
        return;
    }
    if (throttled_) {
        applyFrameRate();
        throttled_ = false;
    }
    tick.emit();
}

void AnimTimer::stop() {
    thread_->setPeriod(0);
    thread_->stop();
}

}  // namespace vorn::gui::wx
