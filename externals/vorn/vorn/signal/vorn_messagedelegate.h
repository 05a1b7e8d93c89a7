#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vorn {

// A call queued for the GUI thread: it runs once there and is deleted after.
class MessageDelegate {
public:
    MessageDelegate() = default;
    MessageDelegate& operator=(const MessageDelegate&) = delete;
    virtual ~MessageDelegate() = default;

    virtual void run() = 0;
    virtual std::unique_ptr<MessageDelegate> clone() const = 0;

protected:
    MessageDelegate(const MessageDelegate&) = default;
};

// Hands delegate to the process-wide server (which owns it from then on).
bool postMessageDelegate(std::unique_ptr<MessageDelegate> delegate);

// A callable with copies of its arguments, each stored in its plain form
// (a const String& parameter is stored as a String). Run passes copies of
// the stored values, which stay in the delegate until it is destroyed.
template <class F, class... Stored>
class BoundMessageDelegate final : public MessageDelegate {
public:
    template <class G, class... A>
    explicit BoundMessageDelegate(G&& callable, A&&... args)
        : callable_(std::forward<G>(callable)), args_(std::forward<A>(args)...) {}

    void run() override {
        std::apply([this](const Stored&... args) { callable_(Stored(args)...); }, args_);
    }

    std::unique_ptr<MessageDelegate> clone() const override {
        return std::unique_ptr<MessageDelegate>(new BoundMessageDelegate(*this));
    }

    // Makes a delegate of callable and args and posts it; any thread.
    template <class G, class... A>
    static bool post(G&& callable, A&&... args) {
        return postMessageDelegate(
            std::make_unique<BoundMessageDelegate>(std::forward<G>(callable), std::forward<A>(args)...));
    }

private:
    BoundMessageDelegate(const BoundMessageDelegate& other)
        : MessageDelegate(other), callable_(other.callable_), args_(other.args_) {}

    F callable_;
    std::tuple<Stored...> args_;
};

template <class F>
using MessageDelegate0 = BoundMessageDelegate<F>;
template <class F, class A1>
using MessageDelegate1 = BoundMessageDelegate<F, A1>;
template <class F, class A1, class A2>
using MessageDelegate2 = BoundMessageDelegate<F, A1, A2>;
template <class F, class A1, class A2, class A3>
using MessageDelegate3 = BoundMessageDelegate<F, A1, A2, A3>;

// Posts callable with copies of args for the GUI thread; any thread.
template <class F, class... A>
bool postMessage(F&& callable, A&&... args) {
    using Delegate = BoundMessageDelegate<std::decay_t<F>, std::decay_t<A>...>;
    return Delegate::post(std::forward<F>(callable), std::forward<A>(args)...);
}

}  // namespace vorn
