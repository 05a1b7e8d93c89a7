#include "storage/storeundooff.h"

#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

namespace tavolin5 {

TEST(StoreUndoOff, SwitchesOffForTheScopeAndRestores) {
    tavolin5::Session session;
    ASSERT_TRUE(TV5_isUndoEnabled(session.handle()));
    {
        StoreUndoOff off(session.handle());
        EXPECT_FALSE(TV5_isUndoEnabled(session.handle()));
        StoreUndoOff nested(session.handle());
        EXPECT_FALSE(TV5_isUndoEnabled(session.handle()));
    }
    EXPECT_TRUE(TV5_isUndoEnabled(session.handle()));
    TV5_enableUndo(session.handle(), 0);
    { StoreUndoOff off(session.handle()); }
    EXPECT_FALSE(TV5_isUndoEnabled(session.handle()));
}

}  // namespace tavolin5
