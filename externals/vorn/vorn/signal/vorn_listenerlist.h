#pragma once

#include <forward_list>

#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// Receivers watched through guarded pointers, with a flag that is set while
// the owner dispatches to them (entries must not be removed meanwhile).
template <class T>
struct ListenerList {
    bool dispatching = false;
    std::forward_list<GuardedPtr<T>> entries;
};

// Removes the entries whose receiver has died, unless a dispatch runs.
template <class T>
void purgeDeadListeners(ListenerList<T>& list) {
    if (!list.dispatching) {
        list.entries.remove_if([](const GuardedPtr<T>& receiver) { return receiver.get() == nullptr; });
    }
}

}  // namespace vorn
