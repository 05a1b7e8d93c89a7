#include <gtest/gtest.h>

#include <stdexcept>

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
