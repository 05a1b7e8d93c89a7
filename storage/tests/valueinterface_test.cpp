#include "storage/valueinterface.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tavolin5 {

using namespace tavolin5;

namespace {

class GetUInt32 : public ::testing::Test {
protected:
    tavolin5::LegacySession session;
    SetupItemAdaptor root{session.root()};
};

}  // namespace

TEST_F(GetUInt32, StoredValueOrTheDefault) {
    struct Case {
        std::optional<uint32_t> stored;  // none: the item lacks the value
        uint32_t fallback;
        uint32_t result;
        bool ok;
    };
    const Case cases[] = {
        {std::nullopt, 17, 17, false},        {std::nullopt, 0xFFFFFFFFu, 0xFFFFFFFFu, false},
        {0x12345678u, 17, 0x12345678u, true}, {0, 17, 0, true},  // a stored 0 is a value, not a miss
        {0xFFFFFFFFu, 0, 0xFFFFFFFFu, true},
    };
    for (const auto& c : cases) {
        root.deleteValue(VID_TEXT_RGB);
        if (c.stored) {
            ASSERT_TRUE(root.insertValueT<uint32_t>(VID_TEXT_RGB, *c.stored));
        }
        bool ok = !c.ok;
        EXPECT_EQ(root.getUInt32(VID_TEXT_RGB, c.fallback, &ok), c.result);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(root.getUInt32(VID_TEXT_RGB, c.fallback), c.result);  // the flag is optional
    }
}

TEST_F(GetUInt32, NullItemGivesTheDefault) {
    const SetupItemAdaptor none;
    bool ok = true;
    EXPECT_EQ(none.getUInt32(VID_TEXT_RGB, 5, &ok), 5u);
    EXPECT_FALSE(ok);
}

}  // namespace tavolin5
