#include "storeundooff.h"

#include "nofreealarmslotsexception.h"
#include "parseversion.h"
#include "tavolin5_session.h"

#include <gtest/gtest.h>

TEST(StoreUndoOff, SwitchesOffForTheScopeAndRestores) {
    Tavolin5::Session session;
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

TEST(ParseVersion, ReadsUpToFourDottedNumbers) {
    struct Case {
        const char* text;
        std::array<int32_t, 4> parts;
    };
    const Case cases[] = {
        {"5.12.3.901", {5, 12, 3, 901}},
        {"2.7", {2, 7, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"v1.2", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseVersion(vorn::String(c.text)), c.parts) << c.text;
    }
}

TEST(NoFreeAlarmSlotsException, NamesTheItem) {
    const NoFreeAlarmSlotsException error(vorn::String("Oil"));
    EXPECT_EQ(error.message(), vorn::String("No free alarm condition slots for Oil"));
}
