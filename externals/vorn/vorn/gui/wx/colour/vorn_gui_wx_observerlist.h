#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <forward_list>

namespace vorn::gui::wx {

// The observers of a colour or gradient source, newest first; one entry per
// registration, so an observer added twice is told twice.
template <class Observer>
class ObserverList {
public:
    void add(Observer* observer) { entries_.push_front(observer); }
    // Removes every entry of observer; answers how many there were. During
    // a walk the entries are only cleared, so the walk never meets a freed one.
    std::size_t remove(Observer* observer) {
        if (walking_ == 0) {
            return entries_.remove(observer);
        }
        std::size_t removed = 0;
        for (Observer*& entry : entries_) {
            if (entry == observer) {
                entry = nullptr;
                ++removed;
            }
        }
        return removed;
    }
    bool empty() const noexcept {
        return std::none_of(entries_.begin(), entries_.end(), [](const Observer* entry) { return entry != nullptr; });
    }

    // Head to tail; observers added meanwhile are not told, removed ones are
    // skipped. The list's owner must outlive the walk.
    template <class Call>
    void forEach(Call&& call) {
        ++walking_;
        for (Observer* const& entry : entries_) {
            if (entry != nullptr) {
                call(entry);
            }
        }
        if (--walking_ == 0) {
            entries_.remove(nullptr);
        }
    }

private:
    std::forward_list<Observer*> entries_;
    int walking_ = 0;
};

// Moves observer's registrations from the sources in before to those in
// after: it stays registered exactly once with each distinct source of after
// that is neither null nor self, and leaves those no longer named. Sources
// kept in both are not touched, so no walk sees a gap.
template <class Source, class Observer>
void rebindObserver(Observer* observer, const Source* self, const std::array<Source*, 2>& before,
                    const std::array<Source*, 2>& after) {
    const auto contains = [](const std::array<Source*, 2>& sources, const Source* source) {
        return sources[0] == source || sources[1] == source;
    };
    const auto bound = [self](const Source* source) { return source != nullptr && source != self; };
    for (std::size_t i = 0; i < before.size(); ++i) {
        Source* source = before[i];
        const bool repeated = i > 0 && before[0] == source;
        if (bound(source) && !repeated && !contains(after, source)) {
            source->removeObserver(observer);
        }
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        Source* source = after[i];
        const bool repeated = i > 0 && after[0] == source;
        if (bound(source) && !repeated && !contains(before, source)) {
            source->addObserver(observer);
        }
    }
}

}  // namespace vorn::gui::wx
