#include "vorn/base/vorn_criticalsection.h"

namespace vorn {

CriticalSectionLock::CriticalSectionLock(CriticalSection& section) : section_(section) {
    const std::thread::id self = std::this_thread::get_id();
    section_.mutex_.lock();
    ++section_.depth_;
    section_.owner_ = self;
}

CriticalSectionLock::~CriticalSectionLock() {
    if (--section_.depth_ == 0) {
        section_.owner_ = std::thread::id();
    }
    section_.mutex_.unlock();
}

}  // namespace vorn
