#include "vorn/gui/wx/core/vorn_gui_wx_timerserviceimpl.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "vorn/system/vorn_timerservice.h"

namespace vorn {

TimerServiceImpl::TimerServiceImpl(std::function<void()> callback)
    : timer_(this, wxID_ANY), callback_(std::move(callback)) {
    Bind(wxEVT_TIMER, &TimerServiceImpl::onTimer, this);
}

void TimerServiceImpl::onTimer(wxTimerEvent&) {
    callback_();
}

namespace gui::wx {

namespace {

class ToolkitTimerBackend : public TimerBackend {
public:
    explicit ToolkitTimerBackend(TimerService& service) : impl_([&service] { service.tick(); }) {}

    void startOnce(std::int64_t delayMs) override {
        // A shot further away than the toolkit timer reaches is re-armed by
        // the early tick.
        impl_.timer().StartOnce(static_cast<int>(std::clamp<std::int64_t>(delayMs, 0, INT_MAX)));
    }
    void stop() override { impl_.timer().Stop(); }
    bool isRunning() const override { return impl_.timer().IsRunning(); }

private:
    TimerServiceImpl impl_;
};

}  // namespace

void installToolkitTimerBackend() {
    TimerService::instance().setBackend(
        [](TimerService& service) { return std::make_unique<ToolkitTimerBackend>(service); });
}

void restoreThreadTimerBackend() {
    TimerService::instance().setBackend(TimerService::makeThreadBackend);
}

}  // namespace gui::wx

}  // namespace vorn
