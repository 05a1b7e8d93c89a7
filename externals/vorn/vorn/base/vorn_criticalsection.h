#pragma once

#include <mutex>
#include <thread>

namespace vorn {

// A recursive lock that records its owning thread and nesting depth.
class CriticalSection {
public:
    std::thread::id owner() const { return owner_; }
    int depth() const { return depth_; }

private:
    friend class CriticalSectionLock;
    std::recursive_mutex mutex_;
    std::thread::id owner_{};
    int depth_ = 0;
};

// Holds a CriticalSection for its lifetime; guards may nest on one thread.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section);
    ~CriticalSectionLock();
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& section_;
};

}  // namespace vorn
