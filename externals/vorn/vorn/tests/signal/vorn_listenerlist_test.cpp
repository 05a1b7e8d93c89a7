#include <gtest/gtest.h>

#include <iterator>

#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_listenerlist.h"

namespace {

struct Receiver : vorn::GuardedObject {};

TEST(ListenerList, PurgesDeadReceiversOutsideDispatch) {
    vorn::ListenerList<Receiver> list;
    Receiver alive;
    auto* dying = new Receiver;
    list.entries.push_front(vorn::GuardedPtr<Receiver>(dying));
    list.entries.push_front(vorn::GuardedPtr<Receiver>(&alive));
    delete dying;
    list.dispatching = true;
    vorn::purgeDeadListeners(list);
    EXPECT_EQ(std::distance(list.entries.begin(), list.entries.end()), 2);
    list.dispatching = false;
    vorn::purgeDeadListeners(list);
    ASSERT_EQ(std::distance(list.entries.begin(), list.entries.end()), 1);
    EXPECT_EQ(list.entries.front().get(), &alive);
}

}  // namespace
