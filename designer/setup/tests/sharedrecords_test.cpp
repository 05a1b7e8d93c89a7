#include "designer/setup/eventrows.h"
#include "designer/setup/nofreealarmslotsexception.h"
#include "designer/setup/parseversion.h"
#include "designer/setup/predefinedinput.h"
#include "designer/setup/sha1digest.h"

#include <gtest/gtest.h>

namespace kestal {

TEST(Sha1Digest, PublishedVectors) {
    const auto abc = sha1Digest("abc", 3);
    const std::array<uint8_t, 20> expected = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
                                              0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
    EXPECT_EQ(abc, expected);
    const auto empty = sha1Digest(nullptr, 0);
    EXPECT_EQ(empty[0], 0xda);
    EXPECT_EQ(empty[19], 0x09);
}

TEST(PredefinedInput, ConstructorForms) {
    const PredefinedInput linear(3, "5V_Switch_Supply", 0.0020305, 0.0, "voltage:V");
    EXPECT_EQ(linear.number, 3);
    EXPECT_DOUBLE_EQ(linear.gain, 0.0020305);
    EXPECT_TRUE(linear.tableX.empty());
    EXPECT_EQ(linear.bits, 0u);

    const PredefinedInput table(5, "Temperature (Internal)", {0, 38, 4095}, {130, 100, 0}, "temperature:C");
    EXPECT_EQ(table.gain, 1.0);
    EXPECT_EQ(table.offset, 0.0);
    EXPECT_EQ(table.tableY, (std::vector<double>{130, 100, 0}));

    const PredefinedInput digital("Switch 6", 5);
    EXPECT_EQ(digital.number, 17);
    EXPECT_EQ(digital.bits, 32u);
    EXPECT_TRUE(digital.units.empty());
    EXPECT_EQ(PredefinedInput("Switch 32", 31).bits, 0x80000000u);
}

TEST(EventRows, ChannelActionAndEffect) {
    const EventActionRow action = EventActionRow::channel("Oil Alarm");
    EXPECT_EQ(action.name, vorn::String("Oil Alarm"));
    EXPECT_EQ(action.text, vorn::String("Oil Alarm actioned"));
    EXPECT_EQ(action.button | (action.kind << 8), 1023);

    const EventEffectRow effect("Open screen", 6, 4);
    EXPECT_EQ(effect.code, 6);
    EXPECT_EQ(effect.position, 4);
    EXPECT_TRUE(effect.displayText.isEmpty());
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

}  // namespace kestal
