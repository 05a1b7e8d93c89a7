#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn {

// A point in time as a calendar day and a time of day, without a zone.
// The all-zero value is the empty (unset) date-time.
struct DateTime {
    // Julian day number (2451545 is 2000-01-01); 0 when no date is set.
    std::int64_t day = 0;
    // Nanoseconds since midnight.
    std::int64_t timeOfDay = 0;

    static constexpr std::int64_t nanosecondsPerDay = 86'400'000'000'000;
    static constexpr std::int64_t julianDay2000 = 2451545;

    bool isEmpty() const noexcept { return day == 0 && timeOfDay == 0; }
    friend bool operator==(const DateTime&, const DateTime&) = default;

    // A calendar date and time; hours, minutes and seconds beyond their
    // range carry into the following days. Throws std::out_of_range for a
    // date outside the calendar (years 1400-9999) or a day not in its month.
    static DateTime fromCalendar(int year, int month, int dayOfMonth, std::int64_t hours = 0, std::int64_t minutes = 0,
                                 std::int64_t seconds = 0, std::int64_t microseconds = 0);

    // The current time to the second; a failed conversion throws
    // std::runtime_error.
    static DateTime localNow();
    static DateTime utcNow();
    // A Windows file time (100 ns units since 1601-01-01); 0 is empty.
    static DateTime fromFileTime(std::uint64_t fileTime);
    static std::uint64_t nowAsFileTime();

    // Pattern letters y, M, d, h, m, s, f in runs; other characters are
    // copied. Without a pattern: "2 Jan 2024, 9:05". Empty text for a date
    // outside the calendar.
    String format(const char* pattern = nullptr) const;
    String toFileNameText() const { return format("yyyyMMddThhmmss"); }
    static String nowText();
    static String localNowText();

    // "2-Jan-2024 9:05", "January 2, 2024" and "2024-01-02 09:05:00"; a
    // text that does not fit, and any text over 256 characters, gives the
    // empty value and a false ok.
    static DateTime parseDayMonthYear(const String& text, bool* ok = nullptr);
    static DateTime parseMonthDayYear(const String& text, bool* ok = nullptr);
    // Without ok, errors of the date-time library reach the caller.
    static DateTime parseDelimited(const String& text, bool* ok = nullptr);

    // Today's UTC date (or that of utc) as days since 2000-01-01, 0..65535.
    static std::uint16_t daysSince2000();
    static std::uint16_t daysSince2000(const DateTime& utc);
};

// 1..12 for an English month name or its three-letter form, else 0.
int monthFromName(const String& name);

}  // namespace vorn
