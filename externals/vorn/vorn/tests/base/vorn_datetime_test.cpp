#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>

#include "vorn/base/vorn_datetime.h"

namespace {

using vorn::DateTime;
using vorn::String;

const DateTime jan2 = DateTime::fromCalendar(2024, 1, 2, 9, 5, 7);

TEST(DateTime, CalendarValues) {
    EXPECT_EQ(DateTime::fromCalendar(2000, 1, 1).day, DateTime::julianDay2000);
    EXPECT_EQ(jan2.timeOfDay, ((9 * 60 + 5) * 60 + 7) * 1'000'000'000LL);
    // 25:00 lands on the next day.
    const DateTime late = DateTime::fromCalendar(2024, 1, 2, 25);
    EXPECT_EQ(late.day, jan2.day + 1);
    EXPECT_EQ(late.timeOfDay, 3600 * 1'000'000'000LL);
    EXPECT_THROW(DateTime::fromCalendar(2020, 2, 30), std::out_of_range);
    EXPECT_THROW(DateTime::fromCalendar(1399, 1, 1), std::out_of_range);
}

TEST(DateTime, FormatPatterns) {
    struct Case {
        const char* pattern;
        const char16_t* text;
    };
    const Case cases[] = {
        {"yyyyMMddThhmmss", u"20240102T090507"},
        {"d/M/yy", u"2/1/2024"},
        {"dd.MM.y", u"02.01.2024"},
        {"MMM MMMM", u"Jan January"},
        {"h:m:s", u"9:5:7"},
        {"MMMMM ddd hhh", u"  "},  // runs without a meaning write nothing
        {"\xE9t\xE9 y", u"\u00E9t\u00E9 2024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jan2.format(c.pattern), String(c.text)) << c.pattern;
    }
    EXPECT_EQ(jan2.format(), String("2 Jan 2024, 9:05"));
    EXPECT_EQ(jan2.toFileNameText(), String("20240102T090507"));

    const DateTime micro = DateTime::fromCalendar(2024, 1, 2, 0, 0, 0, 120);
    EXPECT_EQ(micro.format("fff"), String("000120"));
    EXPECT_EQ(micro.format("f"), String("00012"));
    EXPECT_EQ(DateTime::fromCalendar(2024, 1, 2, 0, 0, 0, 500000).format("f"), String("5"));
    EXPECT_EQ(DateTime::fromCalendar(2024, 1, 2).format("f"), String("0"));

    EXPECT_EQ(DateTime{}.format("yyyy-MM-dd"), String("2000-01-01"));  // no date: 2000-01-01
    EXPECT_EQ((DateTime{1, 0}).format("yyyy"), String());              // outside the calendar
    EXPECT_EQ((DateTime{(std::int64_t{1} << 32) + DateTime::julianDay2000, 0}).format("yyyy"), String());
}

TEST(DateTime, ParsingNoteDates) {
    bool ok = false;
    EXPECT_EQ(DateTime::parseDayMonthYear(String("2-Jan-2024 9:5"), &ok), DateTime::fromCalendar(2024, 1, 2, 9, 5));
    EXPECT_TRUE(ok);
    EXPECT_EQ(DateTime::parseDayMonthYear(String("02 january 2024, 09:05:07")), jan2);
    EXPECT_EQ(DateTime::parseMonthDayYear(String("January 2, 2024"), &ok), DateTime::fromCalendar(2024, 1, 2));
    EXPECT_TRUE(ok);

    const char* rejected[] = {"31 Feb 2020", "2 Sept 2024", "2 Jan 24", "2 Foo 2024", "x", ""};
    for (const char* text : rejected) {
        ok = true;
        EXPECT_TRUE(DateTime::parseDayMonthYear(String(text), &ok).isEmpty()) << text;
        EXPECT_FALSE(ok) << text;
    }
    ok = true;
    EXPECT_TRUE(DateTime::parseMonthDayYear(String("Sept 2, 2024"), &ok).isEmpty());
    EXPECT_FALSE(ok);

    EXPECT_EQ(DateTime::parseDelimited(String("2024-01-02 09:05:07"), &ok), jan2);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(DateTime::parseDelimited(String("2024-02-30 00:00:00"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_ANY_THROW(DateTime::parseDelimited(String("not a date")));
}

// The note-date forms as std::regex read them before, kept as the reference.
namespace before {

const std::string separator = R"([,-\/\\\s]+)";
const std::string timePart = R"((?:[,-\/\\\s]+(\d{1,2})[:\s]+(\d{1,2})(?:[:\s]+(\d{1,2}))?)?)";

DateTime parseForm(const String& text, bool& ok, bool dayFirst) {
    static const std::regex dayMonthYear(R"((\d{1,2}))" + separator + R"((\w+))" + separator + R"((\d{4}))" + timePart);
    static const std::regex monthDayYear(R"((\w+))" + separator + R"((\d{1,2}))" + separator + R"((\d{4}))" + timePart);
    const std::string narrow = vorn::toAnsi(text);
    std::smatch match;
    ok = false;
    if (!std::regex_match(narrow, match, dayFirst ? dayMonthYear : monthDayYear)) {
        return {};
    }
    const auto number = [&](int group) { return match[group].matched ? std::stoi(match.str(group)) : 0; };
    const int month = vorn::monthFromName(String(match.str(dayFirst ? 2 : 1).c_str()));
    if (month == 0) {
        return {};
    }
    try {
        const DateTime result =
            DateTime::fromCalendar(number(3), month, number(dayFirst ? 1 : 2), number(4), number(5), number(6));
        ok = true;
        return result;
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace before

// Texts in the shape of the forms, day or month first, with and without a
// time, made of numbers of every length, month names and other words, every
// separator and characters of no form.
String randomDateText(std::mt19937& random) {
    const auto pick = [&](std::initializer_list<const char*> from) { return from.begin()[random() % from.size()]; };
    const auto number = [&] { return pick({"2", "12", "31", "0", "123", "9", "05", "60", "99", "x"}); };
    const auto word = [&] { return pick({"Jan", "january", "Sept", "MAY", "x_1", "feb", "Dec", "12", "\xE9"}); };
    const auto separator = [&] { return pick({",", "-", ".", "/", "\\", " ", "  ", "\t", ", ", "-/", ":", ""}); };
    const auto timeSeparator = [&] { return pick({":", " ", ": ", "\t", "-", ""}); };
    std::string text =
        random() % 2 ? std::string(number()) + separator() + word() : std::string(word()) + separator() + number();
    text += separator();
    text += pick({"2024", "1399", "20245", "999", "2000"});
    if (random() % 2) {
        text += std::string(separator()) + number() + timeSeparator() + number();
        if (random() % 2) {
            text += std::string(timeSeparator()) + number();
        }
    }
    if (random() % 8 == 0) {
        text.insert(random() % (text.size() + 1), pick({" ", ":", "1", "a", "\xE9"}));
    }
    return String(text.c_str());
}

TEST(DateTime, RandomTextsAreReadAsBefore) {
    std::mt19937 random(301);
    for (int i = 0; i < 20000; ++i) {
        const String text = randomDateText(random);
        for (const bool dayFirst : {true, false}) {
            bool expectedOk = false;
            const DateTime expected = before::parseForm(text, expectedOk, dayFirst);
            bool ok = !expectedOk;
            const DateTime result =
                dayFirst ? DateTime::parseDayMonthYear(text, &ok) : DateTime::parseMonthDayYear(text, &ok);
            ASSERT_EQ(ok, expectedOk) << vorn::toUtf8(text) << (dayFirst ? " day first" : " month first");
            ASSERT_EQ(result, expected) << vorn::toUtf8(text);
        }
    }
}

TEST(DateTime, OverlongTextsAreRefusedUnread) {
    // Separator runs make long texts valid up to the bound of 256 characters.
    const String spaced = String("2") + String(std::u16string(240, u' ')) + String("Jan 2024");
    bool ok = false;
    EXPECT_EQ(DateTime::parseDayMonthYear(spaced, &ok), DateTime::fromCalendar(2024, 1, 2));
    EXPECT_TRUE(ok);

    const String overlong[] = {
        String(std::u16string(100'000, u'1')),
        String("2 Jan 2024") + String(std::u16string(100'000, u' ')),
        String(std::u16string(300, u' ')) + String("2024-01-02 09:05:07"),
    };
    for (const String& text : overlong) {
        ok = true;
        EXPECT_TRUE(DateTime::parseDayMonthYear(text, &ok).isEmpty());
        EXPECT_FALSE(ok);
        ok = true;
        EXPECT_TRUE(DateTime::parseMonthDayYear(text, &ok).isEmpty());
        EXPECT_FALSE(ok);
        ok = true;
        EXPECT_TRUE(DateTime::parseDelimited(text, &ok).isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_THROW(DateTime::parseDelimited(text), std::out_of_range);
    }
}

TEST(DateTime, DelimitedNumberFieldsThatAreNoNumbersAreRefused) {
    // The library's reader of these fields overflows on the "!" and "\x80".
    const char* const refused[] = {"!12345-01-02 00:00:00",
                                   "2024-\x80"
                                   "12345-02 00:00:00",
                                   "2024-01-+12345x",
                                   "2024-01-02 09:\x0F"
                                   "12345:07",
                                   "2024-01-02 09:05:+1234x"};
    for (const char* text : refused) {
        bool ok = true;
        EXPECT_TRUE(DateTime::parseDelimited(String(text), &ok).isEmpty()) << text;
        EXPECT_FALSE(ok) << text;
    }
    bool ok = false;
    EXPECT_EQ(DateTime::parseDelimited(String("+2024.jan-02 09:05:07"), &ok), jan2);
    EXPECT_TRUE(ok);
}

TEST(DateTime, MonthNames) {
    EXPECT_EQ(vorn::monthFromName(String("MAY")), 5);
    EXPECT_EQ(vorn::monthFromName(String("September")), 9);
    EXPECT_EQ(vorn::monthFromName(String("sep")), 9);
    EXPECT_EQ(vorn::monthFromName(String("sept")), 0);
    EXPECT_EQ(vorn::monthFromName(String("jan ")), 0);
}

TEST(DateTime, FileTimesAndDayCounts) {
    EXPECT_TRUE(DateTime::fromFileTime(0).isEmpty());
    // 2000-01-01 00:00:00.0000001
    const std::uint64_t y2k = 125911584000000000ULL;
    EXPECT_EQ(DateTime::fromFileTime(y2k + 1), (DateTime{DateTime::julianDay2000, 100}));
    const DateTime now = DateTime::fromFileTime(DateTime::nowAsFileTime());
    EXPECT_LE(std::abs(now.day - DateTime::utcNow().day), 1);

    EXPECT_EQ(DateTime::daysSince2000(DateTime::fromCalendar(2000, 1, 1)), 0);
    EXPECT_EQ(DateTime::daysSince2000(DateTime::fromCalendar(1999, 12, 31)), 0);
    EXPECT_EQ(DateTime::daysSince2000(DateTime::fromCalendar(2179, 6, 5)), 65534);
    EXPECT_EQ(DateTime::daysSince2000(DateTime::fromCalendar(2179, 6, 7)), 65535);
    EXPECT_EQ(DateTime::daysSince2000(DateTime::fromCalendar(2300, 1, 1)), 65535);
}

}  // namespace
