#include "vorn/signal/vorn_messagedelegateserver.h"

#include "vorn/base/vorn_tr.h"

namespace vorn {

MessageDelegateServerCorruptedException::MessageDelegateServerCorruptedException()
    : Exception(tr("Message delegate server has been corrupted")) {}

bool postMessageDelegate(std::unique_ptr<MessageDelegate> delegate) {
    return MessageDelegateServer::instance().post(std::move(delegate));
}

MessageDelegateServer& MessageDelegateServer::instance() {
    static MessageDelegateServer server;
    return server;
}

MessageDelegateServer::~MessageDelegateServer() {
    std::lock_guard guard(lock_);
    for (MessageDelegate* delegate : pending_) {
        delete delegate;
    }
    pending_.clear();
    unqueued_.clear();
}

bool MessageDelegateServer::post(std::unique_ptr<MessageDelegate> delegate) {
    MessageDelegate* raw = delegate.get();
    if (raw == nullptr) {
        return true;  // nothing to run
    }
    MessageDelegateEventLoop* loop = nullptr;
    {
        std::lock_guard guard(lock_);
        if (!pending_.insert(raw).second) {
            // The same object is already waiting: it stays ours and runs once.
            (void)delegate.release();
            throw MessageDelegateServerCorruptedException();
        }
        (void)delegate.release();
        loop = loop_;
        if (loop == nullptr) {
            unqueued_.push_back(raw);
        }
    }
    if (loop != nullptr) {
        loop->addPendingEvent(raw);
    }
    return true;
}

void MessageDelegateServer::setEventLoop(MessageDelegateEventLoop* loop) {
    std::vector<MessageDelegate*> toQueue;
    {
        std::lock_guard guard(lock_);
        loop_ = loop;
        if (loop != nullptr) {
            toQueue.swap(unqueued_);
        }
    }
    for (MessageDelegate* delegate : toQueue) {
        loop->addPendingEvent(delegate);
    }
}

void MessageDelegateServer::processEvent(MessageDelegate* delegate) {
    {
        std::lock_guard guard(lock_);
        if (pending_.erase(delegate) == 0) {
            return;
        }
    }
    std::unique_ptr<MessageDelegate> owned(delegate);
    owned->run();
}

std::size_t MessageDelegateServer::pendingCount() const {
    std::lock_guard guard(lock_);
    return pending_.size();
}

}  // namespace vorn
