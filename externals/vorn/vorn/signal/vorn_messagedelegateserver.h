#pragma once

#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn {

class MessageDelegateServerCorruptedException : public Exception {
public:
    MessageDelegateServerCorruptedException();
};

// The event loop of the GUI thread as the server sees it: it queues one event
// per posted delegate and, when the loop delivers it on the GUI thread, hands
// the pointer back to MessageDelegateServer::processEvent.
class MessageDelegateEventLoop {
public:
    virtual ~MessageDelegateEventLoop() = default;
    // Called from any thread, never with the server's lock held.
    virtual void addPendingEvent(MessageDelegate* delegate) = 0;
};

// Accepts delegates from any thread and runs them on the GUI thread in
// posting order, each once.
class MessageDelegateServer {
public:
    static MessageDelegateServer& instance();

    MessageDelegateServer() = default;
    MessageDelegateServer(const MessageDelegateServer&) = delete;
    MessageDelegateServer& operator=(const MessageDelegateServer&) = delete;
    // Pending delegates are destroyed without running.
    ~MessageDelegateServer();

    // Takes the delegate. Posting one that is still pending throws
    // MessageDelegateServerCorruptedException and queues nothing more.
    bool post(std::unique_ptr<MessageDelegate> delegate);

    // Installs the GUI thread's loop (null detaches it). Delegates posted
    // while no loop was installed are queued to it now, in posting order.
    void setEventLoop(MessageDelegateEventLoop* loop);

    // Runs the delegate of one delivered event, on the GUI thread. A delegate
    // no longer pending (the server dropped it) is not run.
    void processEvent(MessageDelegate* delegate);

    std::size_t pendingCount() const;

private:
    mutable std::mutex lock_;
    std::unordered_set<MessageDelegate*> pending_;
    std::vector<MessageDelegate*> unqueued_;
    MessageDelegateEventLoop* loop_ = nullptr;
};

}  // namespace vorn
