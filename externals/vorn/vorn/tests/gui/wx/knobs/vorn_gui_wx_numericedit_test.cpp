#include "vorn/gui/wx/knobs/vorn_gui_wx_doubleedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_intedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_uinteditwithhexoption.h"

#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"

#include "vorn_gui_wx_knobstesting.h"

#include <cmath>
#include <limits>

namespace vorn::gui::wx {
namespace {

using testing::KnobsTest;

// --- conversions of buddy values ---------------------------------------------

TEST(BuddyConversion, TruncatesAndSaturatesIntoEachType) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        std::int32_t int32;
        std::int64_t int64;
        std::uint64_t uint64;
    };
    const Case cases[] = {
        {3.9, 3, 3, 3},
        {-3.9, -3, -3, 0},
        {nan, 0, 0, 0},
        {4294967296.0, 2147483647, 4294967296, 4294967296u},
        {-1e300, -2147483648, std::numeric_limits<std::int64_t>::min(), 0},
        // 2^63 and above keep their top bit in the unsigned range.
        {9223372036854775808.0, 2147483647, std::numeric_limits<std::int64_t>::max(), 9223372036854775808u},
        {18446744073709549568.0, 2147483647, std::numeric_limits<std::int64_t>::max(), 18446744073709549568u},
        {1e30, 2147483647, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(buddyToInt32(c.value), c.int32);
        EXPECT_EQ(buddyToInt64(c.value), c.int64);
        EXPECT_EQ(buddyToUInt64(c.value), c.uint64);
    }
}

// --- DoubleEdit ----------------------------------------------------------------

using WxDoubleEdit = KnobsTest;

TEST_F(WxDoubleEdit, RoundsHalvesAwayFromZeroAndClamps) {
    struct Case {
        int precision;
        double minimum;
        double input;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {2, std::numeric_limits<double>::lowest(), 2.125, 2.13, "2.13"},
        {2, std::numeric_limits<double>::lowest(), -2.125, -2.13, "-2.13"},
        {2, std::numeric_limits<double>::lowest(), -0.004, 0.0, "0"},
        {0, std::numeric_limits<double>::lowest(), 2.5, 3.0, "3"},
        {-1, std::numeric_limits<double>::lowest(), 1.23456789, 1.23457, "1.23457"},
        {-1, 0.0, -5.0, 0.0, "0"},
        {1, 10.0, 3.04, 10.0, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        auto* edit = add(new DoubleEdit(frame_, 1.0));
        edit->setPrecision(c.precision);
        edit->setMinimum(c.minimum);
        edit->setValue(c.input);
        EXPECT_DOUBLE_EQ(edit->value(), c.stored);
        EXPECT_FALSE(std::signbit(edit->value()) && edit->value() == 0.0) << "a negative zero is kept";
        EXPECT_EQ(edit->text(), String(c.shown));
    }
}

TEST_F(WxDoubleEdit, ShowsAtMostTheMaximumDecimals) {
    auto* edit = add(new DoubleEdit(frame_, 0.0));
    edit->setMaxDecimals(3);
    const std::pair<double, const char*> cases[] = {{1.0, "1"}, {1.25, "1.25"}, {1.23456, "1.235"}, {-0.5, "-0.5"}};
    for (const auto& [value, shown] : cases) {
        edit->setValue(value);
        EXPECT_EQ(edit->text(), String(shown)) << value;
    }
}

TEST_F(WxDoubleEdit, CommittedTextsEmitAndReformat) {
    struct Case {
        const char* typed;
        bool emits;
        double emitted;
        // The shown text is read back into the value.
        double valueAfter;
        const char* shownAfter;
    };
    // Maximum decimals 2; the value before each commit is 5.
    const Case cases[] = {
        {"1.23456", true, 1.23456, 1.23, "1.23"},
        {"7", true, 7.0, 7.0, "7"},
        {"-2.5e1", true, -25.0, -25.0, "-25"},
        {"", false, 0.0, 5.0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* edit = add(new DoubleEdit(frame_, 5.0));
        edit->setMaxDecimals(2);
        std::vector<double> emitted;
        testing::record(edit->valueChanged, emitted);
        testing::typeText(*edit, c.typed);
        edit->commit();
        EXPECT_EQ(emitted.size(), c.emits ? 1u : 0u);
        if (c.emits && !emitted.empty()) {
            EXPECT_DOUBLE_EQ(emitted[0], c.emitted);
        }
        EXPECT_DOUBLE_EQ(edit->value(), c.valueAfter);
        EXPECT_EQ(edit->text(), String(c.shownAfter));
    }
}

TEST_F(WxDoubleEdit, AnEmptyTextMeansNoValueWhenAllowed) {
    auto* edit = add(new DoubleEdit(frame_, 5.0));
    edit->setAllowEmpty(true);
    std::vector<double> emitted;
    testing::record(edit->valueChanged, emitted);
    testing::typeText(*edit, "");
    edit->commit();
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_TRUE(std::isnan(emitted[0]));
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(WxDoubleEdit, BuddyClampsAndEmitsOnlyChanges) {
    auto* edit = add(new DoubleEdit(frame_, 5.0));
    edit->setMinimum(0.0);
    std::vector<double> emitted;
    testing::record(edit->valueChanged, emitted);
    edit->setBuddyValue(-1.0);
    edit->setBuddyValue(0.0);
    EXPECT_EQ(emitted, std::vector<double>{0.0});
    EXPECT_EQ(edit->text(), String("0"));
}

TEST_F(WxDoubleEdit, TraitsStepFollowsThePrecision) {
    auto* edit = add(new DoubleEdit(frame_, 5.0));
    const std::pair<int, double> cases[] = {{3, 0.001}, {1, 0.1}, {0, 0.1}, {-1, 0.1}};
    for (const auto& [precision, step] : cases) {
        edit->setPrecision(precision);
        EXPECT_DOUBLE_EQ(edit->traits().step, step) << precision;
    }
    EXPECT_EQ(edit->traits().maximum, std::numeric_limits<double>::max());
    edit->setTraitsFunction([] { return BuddyTraits{1.0, 2.0, 0.5}; });
    EXPECT_EQ(edit->traits().step, 0.5);
}

TEST_F(WxDoubleEdit, TheValueSettingOutlivesTheEditSafely) {
    auto* edit = add(new DoubleEdit(frame_, 5.0));
    const auto setting = edit->valueSetting("value");
    setting->setValue(Variant(String("8.5")));
    EXPECT_EQ(edit->value(), 8.5);
    EXPECT_EQ(setting->getValue().toString(), String("8.5"));
    edit->Destroy();
    EXPECT_FALSE(setting->getValue().isValid());
    setting->setValue(Variant(String("1")));
}

// --- IntEdit and UIntEdit ---------------------------------------------------

using WxIntEdit = KnobsTest;

TEST_F(WxIntEdit, ShowsAndParsesInItsBase) {
    struct Case {
        std::int64_t value;
        int base;
        const char* shown;
    };
    const Case cases[] = {{255, 16, "FF"}, {-42, 10, "-42"}, {5, 2, "101"}, {2147483647, 10, "2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto* edit = add(new IntEdit(frame_, 0, c.base));
        edit->setValue(c.value);
        EXPECT_EQ(edit->text(), String(c.shown));
        EXPECT_EQ(edit->value(), c.value);
    }
}

TEST_F(WxIntEdit, CommitsEmitWhatParsesAndNothingElse) {
    auto* edit = add(new IntEdit(frame_, 3));
    std::vector<std::int64_t> emitted;
    testing::record(edit->valueChanged, emitted);
    testing::typeText(*edit, "17");
    edit->commit();
    testing::typeText(*edit, "");
    edit->commit();
    EXPECT_EQ(emitted, std::vector<std::int64_t>{17});
}

TEST_F(WxIntEdit, BuddyTruncatesAndAlwaysEmits) {
    auto* edit = add(new IntEdit(frame_, 3));
    std::vector<std::int64_t> emitted;
    testing::record(edit->valueChanged, emitted);
    edit->setBuddyValue(3.9);
    edit->setBuddyValue(3.0);
    edit->setBuddyValue(-7.9);
    EXPECT_EQ(emitted, (std::vector<std::int64_t>{3, 3, -7}));
    const BuddyTraits traits = edit->traits();
    EXPECT_EQ(traits.minimum, -2147483648.0);
    EXPECT_EQ(traits.maximum, 2147483647.0);
    EXPECT_EQ(traits.step, 1.0);
}

TEST_F(WxIntEdit, UnsignedKeepsValuesAboveTheSignedRange) {
    auto* edit = add(new UIntEdit(frame_, 0));
    std::vector<std::uint64_t> emitted;
    testing::record(edit->valueChanged, emitted);
    testing::typeText(*edit, "18446744073709551615");
    edit->commit();
    edit->setBuddyValue(9223372036854775808.0);
    EXPECT_EQ(emitted, (std::vector<std::uint64_t>{18446744073709551615u, 9223372036854775808u}));
    EXPECT_EQ(edit->text(), String("9223372036854775808"));
    EXPECT_EQ(edit->traits().maximum, 4294967295.0);
}

TEST_F(WxIntEdit, UnsignedPadsToItsMinimumDigits) {
    auto* edit = add(new UIntEdit(frame_, 5, 255, 2, 16));
    EXPECT_EQ(edit->text(), String("05"));
    EXPECT_EQ(edit->value(), 5u);
}

// --- UIntEditWithHexOption ------------------------------------------------------

using WxUIntEditWithHexOption = KnobsTest;

TEST_F(WxUIntEditWithHexOption, TheHexSwitchKeepsTheValueAndChangesItsText) {
    auto* option = add(new UIntEditWithHexOption(frame_, 255));
    EXPECT_EQ(option->edit()->text(), String("255"));
    option->setHex(true);
    EXPECT_TRUE(option->hexBox()->GetValue());
    EXPECT_EQ(option->edit()->text(), String("FF"));
    EXPECT_EQ(option->value(), 255u);
    EXPECT_EQ(option->base(), 16);
    option->setHex(false);
    EXPECT_EQ(option->edit()->text(), String("255"));
}

TEST_F(WxUIntEditWithHexOption, CommitsAndBuddiesUseTheCurrentBase) {
    auto* option = add(new UIntEditWithHexOption(frame_, 0));
    std::vector<std::uint64_t> emitted;
    testing::record(option->valueChanged, emitted);
    option->setHex(true);
    testing::typeText(*option->edit(), "0x1F");
    option->edit()->commit();
    option->setBuddyValue(26.0);
    EXPECT_EQ(option->edit()->text(), String("1A"));
    EXPECT_EQ(emitted, (std::vector<std::uint64_t>{31, 26}));
}

}  // namespace
}  // namespace vorn::gui::wx
