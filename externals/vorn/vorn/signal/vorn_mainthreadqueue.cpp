#include "vorn/signal/vorn_mainthreadqueue.h"

#include <algorithm>

namespace vorn {

namespace {

// Enough for the bursts the GUI thread sees; beyond it nodes are freed again.
constexpr std::size_t kPoolSize = 64;

}  // namespace

void MainThreadQueue::List::pushBack(Node* node) {
    node->next = nullptr;
    if (tail != nullptr) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
}

MainThreadQueue::Node* MainThreadQueue::List::popFront() {
    Node* node = head;
    if (node != nullptr) {
        head = node->next;
        if (head == nullptr) {
            tail = nullptr;
        }
        node->next = nullptr;
    }
    return node;
}

void MainThreadQueue::List::append(List& other) {
    if (other.head == nullptr) {
        return;
    }
    if (tail != nullptr) {
        tail->next = other.head;
    } else {
        head = other.head;
    }
    tail = other.tail;
    other = List();
}

// Returns a node taken for running to the pool, also when its call throws.
class MainThreadQueue::Recycler {
public:
    Recycler(MainThreadQueue& queue, Node* node) : queue_(queue), node_(node) {}
    ~Recycler() { queue_.release(node_); }
    Recycler(const Recycler&) = delete;
    Recycler& operator=(const Recycler&) = delete;

private:
    MainThreadQueue& queue_;
    Node* node_;
};

MainThreadQueue::MainThreadQueue() {
    for (poolSize_ = 0; poolSize_ < kPoolSize; ++poolSize_) {
        pool_.pushBack(new Node);
    }
}

MainThreadQueue::~MainThreadQueue() {
    deleteAll(processing_);
    deleteAll(incoming_);
    deleteAll(pool_);
}

void MainThreadQueue::deleteAll(List& list) {
    while (Node* node = list.popFront()) {
        delete node;
    }
}

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

MainThreadQueue::Node* MainThreadQueue::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (Node* node = pool_.popFront()) {
            --poolSize_;
            return node;
        }
    }
    return new Node;
}

void MainThreadQueue::release(Node* node) {
    // Whatever the call or signal holds goes before the lock is taken.
    node->call = nullptr;
    node->signal.reset();
    {
        std::lock_guard lock(mutex_);
        if (poolSize_ < kPoolSize) {
            pool_.pushBack(node);
            ++poolSize_;
            return;
        }
    }
    delete node;
}

void MainThreadQueue::enqueue(Node* node) {
    std::shared_ptr<const std::function<void()>> wakeUp;
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        wasEmpty = incoming_.head == nullptr;
        incoming_.pushBack(node);
        pending_.fetch_add(1, std::memory_order_relaxed);
        if (wasEmpty) {
            wakeUp = wakeUp_;
        }
    }
    // Only a queue that was empty can have a consumer waiting or asleep.
    if (wasEmpty) {
        posted_.notify_all();
        if (wakeUp) {
            (*wakeUp)();
        }
    }
}

void MainThreadQueue::post(Call call) {
    Node* node = acquire();
    node->call = std::move(call);
    enqueue(node);
}

void MainThreadQueue::post(std::weak_ptr<SignalImpl<>> signal) {
    Node* node = acquire();
    node->signal = std::move(signal);
    enqueue(node);
}

void MainThreadQueue::setWakeUp(std::function<void()> wakeUp) {
    auto shared = wakeUp ? std::make_shared<const std::function<void()>>(std::move(wakeUp)) : nullptr;
    std::lock_guard lock(mutex_);
    wakeUp_.swap(shared);
}

std::size_t MainThreadQueue::processPending() {
    {
        std::lock_guard lock(mutex_);
        for (Node* node = incoming_.head; node != nullptr; node = node->next) {
            node->sequence = ++lastSequence_;
        }
        processing_.append(incoming_);
    }
    // This round ends with the last call queued now; a nested drain may run
    // some of them first, and calls posted meanwhile wait for the next round.
    const std::uint64_t last = lastSequence_;
    std::size_t ran = 0;
    while (processing_.head != nullptr && processing_.head->sequence <= last) {
        Node* node = processing_.popFront();
        pending_.fetch_sub(1, std::memory_order_relaxed);
        const Recycler recycle(*this, node);
        ++ran;
        if (node->call) {
            node->call();
        } else if (const std::shared_ptr<SignalImpl<>> signal = node->signal.lock()) {
            signal->emit();
        }
    }
    return ran;
}

std::size_t MainThreadQueue::processFor(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mutex_);
        posted_.wait_for(lock, timeout, [this] { return incoming_.head != nullptr || processing_.head != nullptr; });
    }
    return processPending();
}

bool MainThreadQueue::processUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        processFor(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
                            std::chrono::milliseconds(20)));
    }
    return true;
}

std::size_t MainThreadQueue::pendingCount() const {
    return pending_.load(std::memory_order_relaxed);
}

}  // namespace vorn
