#pragma once

#include <functional>
#include <memory>

namespace vorn {

// Silences one signal for a scope: while any blocker holds it, its emissions
// call nothing. Safe when the signal dies first.
class SignalBlocker {
public:
    template <class SignalT>
    explicit SignalBlocker(const SignalT& signal) {
        std::weak_ptr<typename SignalT::Impl> weak = signal.weak();
        release_ = [weak] {
            if (auto impl = weak.lock()) {
                impl->unblock();
            }
        };
        signal.impl()->block();
    }
    SignalBlocker(const SignalBlocker&) = delete;
    SignalBlocker& operator=(const SignalBlocker&) = delete;
    ~SignalBlocker() {
        if (release_) {
            release_();
        }
    }

private:
    std::function<void()> release_;
};

}  // namespace vorn
