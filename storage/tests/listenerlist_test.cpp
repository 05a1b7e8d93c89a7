#include "storage/listenerlist.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace tavolin5 {

namespace {

struct Listener {
    int id;
    std::vector<int>* heard;
    std::function<void()> onCall;
    void call() {
        heard->push_back(id);
        if (onCall) {
            onCall();
        }
    }
};

}  // namespace

TEST(ListenerList, ListenersMayRemoveThemselvesAndOthersWhileNotified) {
    std::vector<int> heard;
    ListenerList<Listener> list;
    Listener first{1, &heard, {}};
    Listener second{2, &heard, {}};
    Listener third{3, &heard, {}};
    list.add(&first);
    list.add(&second);
    list.add(&first);  // once only
    list.add(&third);
    second.onCall = [&] {
        list.remove(&second);
        list.remove(&third);
        // A nested walk sees the blanks and keeps them until the outer walk ends.
        list.notify([](Listener& l) { l.heard->push_back(10 * l.id); });
        EXPECT_EQ(list.size(), 3u);
    };
    list.notify([](Listener& l) { l.call(); });
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(list.isNotifying());
}

}  // namespace tavolin5
