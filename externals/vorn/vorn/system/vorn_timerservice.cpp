#include "vorn/system/vorn_timerservice.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "vorn/signal/vorn_mainthreadqueue.h"

namespace vorn {

namespace {

std::uint32_t monotonicMilliseconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Waits on its own thread and posts the tick to the GUI thread queue.
class ThreadTimerBackend : public TimerBackend {
public:
    explicit ThreadTimerBackend(TimerService& service) : service_(service), thread_([this] { loop(); }) {}
    ~ThreadTimerBackend() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void startOnce(std::int64_t delayMs) override {
        {
            std::lock_guard lock(mutex_);
            deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        }
        changed_.notify_all();
    }
    void stop() override {
        std::lock_guard lock(mutex_);
        deadline_.reset();
    }
    bool isRunning() const override {
        std::lock_guard lock(mutex_);
        return deadline_.has_value();
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (!deadline_) {
                changed_.wait(lock);
            } else if (changed_.wait_until(lock, *deadline_) == std::cv_status::timeout && deadline_ &&
                       std::chrono::steady_clock::now() >= *deadline_) {
                deadline_.reset();
                postToMainThread([&service = service_] { service.tick(); });
            }
        }
    }

    TimerService& service_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace

TimerService& TimerService::instance() {
    // The queue the timer thread posts to must outlive that thread: statics
    // are destroyed in reverse order of construction, so make it first.
    MainThreadQueue::instance();
    static TimerService service(monotonicMilliseconds, makeThreadBackend);
    return service;
}

std::unique_ptr<TimerBackend> TimerService::makeThreadBackend(TimerService& service) {
    return std::make_unique<ThreadTimerBackend>(service);
}

TimerService::TimerService(TickCount tickCount, const BackendFactory& makeBackend)
    : tickCount_(std::move(tickCount)), backend_(makeBackend(*this)) {}

TimerService::~TimerService() = default;

std::int64_t TimerService::now() {
    const std::uint32_t elapsed = tickCount_() - static_cast<std::uint32_t>(clock_);
    clock_ += elapsed;
    return static_cast<std::int64_t>(clock_);
}

RefCountedGuardedPtr<TimerSingleShot> TimerService::singleShotAt(std::int64_t due) {
    const std::int64_t current = now();
    if (!backend_->isRunning() || due < nextDue_) {
        nextDue_ = due;
        backend_->startOnce(std::max<std::int64_t>(0, due - current));
    }
    RefCountedGuardedPtr<TimerSingleShot> timer(new TimerSingleShot(due));
    entries_.push_back(timer);
    return timer;
}

void TimerService::tick() {
    const std::int64_t current = now();
    std::vector<RefCountedGuardedPtr<TimerSingleShot>> fired;
    for (auto& entry : entries_) {
        if (entry != nullptr && entry->due() <= current) {
            fired.push_back(std::move(entry));
        }
    }
    std::erase(entries_, nullptr);  // fired ones and any that died
    // A late tick finds several shots due; the entries are in creation order,
    // so a stable sort by due time keeps that order among equal times.
    std::stable_sort(fired.begin(), fired.end(), [](const auto& a, const auto& b) { return a->due() < b->due(); });
    for (const auto& timer : fired) {
        // An earlier timeout may have destroyed this shot.
        if (timer != nullptr && timer->timeout) {
            timer->timeout();
        }
    }
    fired.clear();
    armForEarliest(current);
}

void TimerService::setBackend(const BackendFactory& makeBackend) {
    std::unique_ptr<TimerBackend> old = std::exchange(backend_, makeBackend(*this));
    old->stop();
    old.reset();
    armForEarliest(now());
}

void TimerService::armForEarliest(std::int64_t current) {
    // Timeouts may have destroyed pending shots.
    std::erase(entries_, nullptr);
    if (entries_.empty()) {
        return;
    }
    const auto earliest = std::min_element(entries_.begin(), entries_.end(),
                                           [](const auto& a, const auto& b) { return a->due() < b->due(); });
    nextDue_ = (*earliest)->due();
    backend_->startOnce(std::max<std::int64_t>(0, nextDue_ - current));
}

}  // namespace vorn
