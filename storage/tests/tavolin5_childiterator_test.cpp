#include "storage/tavolin5_childiterator.h"

#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

namespace tavolin5 {

TEST(ChildIterator, VisitsTheChildrenThereWereWhenMade) {
    tavolin5::LegacySession session;
    tavolin5::ChildIterator none = session.childIterator(109);
    EXPECT_EQ(none.next(), nullptr);

    TV5_appendItems(session.root(), 109, 2);
    tavolin5::ChildIterator children = session.childIterator(109);
    TV5_appendItems(session.root(), 109, 1);  // made later: not visited
    EXPECT_EQ(children.next(), TV5_getItem(session.root(), 109, 0));
    EXPECT_EQ(children.current(), TV5_getItem(session.root(), 109, 0));
    EXPECT_EQ(children.next(), TV5_getItem(session.root(), 109, 1));
    EXPECT_EQ(children.next(), nullptr);
    EXPECT_EQ(children.current(), nullptr);
    EXPECT_EQ(children.next(), nullptr);

    const tavolin5::ChildIterator first = children.begin();
    EXPECT_EQ(first.current(), TV5_getItem(session.root(), 109, 0));
}

TEST(ChildIterator, StopsWhereChildrenWentMissing) {
    tavolin5::LegacySession session;
    TV5_appendItems(session.root(), 109, 2);
    tavolin5::ChildIterator children = session.childIterator(109);
    EXPECT_NE(children.next(), nullptr);
    TV5_detachItem(TV5_getItem(session.root(), 109, 1));
    EXPECT_EQ(children.next(), nullptr);  // index 1 is now past the end
    EXPECT_EQ(children.next(), nullptr);
}

TEST(ChildIterator, EraseDeletesTheLastChildAndGoesOn) {
    tavolin5::LegacySession session;
    TV5_appendItems(session.root(), 109, 3);
    TV5_ITEM first = TV5_getItem(session.root(), 109, 0);
    TV5_ITEM third = TV5_getItem(session.root(), 109, 2);
    tavolin5::ChildIterator children = session.childIterator(109);
    children.erase();  // nothing returned yet: nothing deleted
    EXPECT_EQ(TV5_getItemCount(session.root(), 109), 3u);
    EXPECT_EQ(children.next(), first);
    EXPECT_NE(children.next(), nullptr);
    children.erase();
    EXPECT_EQ(TV5_getItemCount(session.root(), 109), 2u);
    EXPECT_EQ(children.next(), third);
    EXPECT_EQ(children.next(), nullptr);
}

}  // namespace tavolin5
