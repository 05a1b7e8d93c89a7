#pragma once

#include <algorithm>
#include <vector>

namespace tavolin5 {

// Listeners (not owned) told in the order they were added. A listener removed
// while the list is being walked is blanked and skipped; the blanks go when the
// outermost walk ends, so listeners may remove themselves from a callback.
template <class Listener>
class ListenerList {
public:
    void add(Listener* listener) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
            listeners_.push_back(listener);
        }
    }

    void remove(Listener* listener) {
        const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it == listeners_.end()) {
            return;
        }
        if (depth_ > 0) {
            *it = nullptr;
        } else {
            listeners_.erase(it);
        }
    }

    template <class Visit>
    void notify(Visit visit) {
        ++depth_;
        struct End {
            ListenerList& list;
            ~End() {
                if (--list.depth_ == 0) {
                    std::erase(list.listeners_, nullptr);
                }
            }
        } end{*this};
        // Index loop: a listener added during the walk may grow the vector.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (Listener* listener = listeners_[i]) {
                visit(*listener);
            }
        }
    }

    bool isNotifying() const { return depth_ > 0; }
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<Listener*> listeners_;
    int depth_ = 0;
};

}  // namespace tavolin5
