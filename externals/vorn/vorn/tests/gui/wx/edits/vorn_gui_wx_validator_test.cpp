#include "vorn/gui/wx/edits/vorn_gui_wx_validator.h"
#include "vorn/signal/vorn_rcptr.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vorn::gui::wx {
namespace {

struct Case {
    const char* text;
    Validator::State expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << '"' << c.text << '"';
}

void expectStates(const Validator& validator, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        int caret = 0;
        EXPECT_EQ(validator.validate(String(c.text), caret), c.expected) << c;
    }
}

constexpr auto I = Validator::Invalid;
constexpr auto M = Validator::Intermediate;
constexpr auto A = Validator::Acceptable;

TEST(WxDoubleValidator, WithoutRange) {
    DoubleValidator validator;
    expectStates(validator, {{"1.5e-3", A},
                             {"-2", A},
                             {"+.5", A},
                             {"1.", M},
                             {"1e", M},
                             {".", M},
                             {"1e-", M},
                             {"", M},
                             {"1 000", I},
                             {" 1", I},
                             {"1x", I},
                             {"1..2", I},
                             {"e5", M},
                             {"-", M},
                             {"+", M}});
    validator.emptyAllowed = true;
    expectStates(validator, {{"", A}, {" ", I}});
}

TEST(WxDoubleValidator, WithRange) {
    DoubleValidator validator;
    validator.rangeCheck = true;
    validator.maximum = 100;
    expectStates(validator, {{"-1", I}, {"5", A}, {"500", I}, {"100", A}, {"5.", M}, {"-", M}});
    validator.minimum = 10;
    expectStates(validator, {{"5", M}, {"50", A}, {"101", I}});
    validator.minimum = -50;
    validator.maximum = -10;
    expectStates(validator, {{"-", M}, {"-5", M}, {"-20", A}, {"-60", I}, {"5", I}});
}

TEST(WxIntValidator, Decimal) {
    IntValidator validator(10);
    validator.minimum = -50;
    validator.maximum = 50;
    expectStates(validator, {{"-", M},
                             {"-60", I},
                             {"60", I},
                             {"-5", A},
                             {"+7", A},
                             {"50", A},
                             {"", M},
                             {"1 0", I},
                             {"1a", M},
                             {"1.5", I},
                             {"99999999999", I}});
    validator.minimum = 10;
    expectStates(validator, {{"5", M}, {"-5", I}, {"-", M}, {"10", A}});
}

TEST(WxIntValidator, Hexadecimal) {
    IntValidator validator(16);
    expectStates(validator, {{"0x1F", A}, {"1f", A}, {"1g", M}, {"0x", M}, {"-1", I}, {"7fffffff", A}, {"1f.", I}});
}

TEST(WxUIntValidator, Decimal) {
    UIntValidator validator(1000, 10, 0);
    validator.minimum = 10;
    expectStates(
        validator,
        {{"5", M}, {"10", A}, {"1000", A}, {"1001", I}, {"-1", I}, {"1z", M}, {"", M}, {"18446744073709551616", I}});
}

TEST(WxUIntValidator, BaseSwitchRecompilesThePatterns) {
    UIntValidator validator(10);
    expectStates(validator, {{"ff", M}, {"0xff", M}, {"18446744073709551615", A}});
    validator.setBase(16);
    expectStates(validator, {{"ff", A}, {"0XfF", A}, {"fg", M}, {"ffffffffffffffff", A}, {"1ffffffffffffffff", I}});
}

TEST(WxUIntValidator, MinimumDigitsAreFixedUpWithLeadingZeros) {
    UIntValidator validator(std::numeric_limits<std::uint64_t>::max(), 16, 4);
    const struct {
        const char* text;
        Validator::State before;
        const char* fixed;
    } cases[] = {{"12", M, "0012"}, {"0x1", M, "00x1"}, {"1234", A, "1234"}, {"12345", A, "12345"}, {"", M, "0000"}};
    for (const auto& c : cases) {
        int caret = 0;
        String text(c.text);
        EXPECT_EQ(validator.validate(text, caret), c.before) << c.text;
        validator.fixup(text);
        EXPECT_EQ(text, String(c.fixed)) << c.text;
    }
}

TEST(WxValidator, OnlyTheUnsignedValidatorFixesUp) {
    const std::function<Validator*()> makers[] = {[] { return new DoubleValidator; },
                                                  [] { return new IntValidator(10); }};
    for (const auto& make : makers) {
        RCPtr<Validator> validator(make());
        String text("12 x");
        validator->fixup(text);
        EXPECT_EQ(text, String("12 x"));
    }
}

}  // namespace
}  // namespace vorn::gui::wx
