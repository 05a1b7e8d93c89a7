#include "vorn/base/vorn_datetime.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <regex>
#include <stdexcept>

#include "vorn/base/vorn_stringconv.h"

namespace vorn {
namespace {

namespace greg = boost::gregorian;

constexpr std::int64_t nsPerMicrosecond = 1000;
constexpr std::int64_t nsPerSecond = 1'000'000'000;
constexpr std::int64_t fileTimeDay1601 = 2305814;  // Julian day of 1601-01-01
constexpr std::int64_t fileTimeTicksPerDay = 864'000'000'000;
constexpr std::int64_t unixEpochInFileTimeSeconds = 11'644'473'600;

struct MonthName {
    const char* shortName;
    const char* longName;
};
constexpr MonthName monthNames[12] = {
    {"jan", "january"},   {"feb", "february"}, {"mar", "march"},    {"apr", "april"},
    {"may", "may"},       {"jun", "june"},     {"jul", "july"},     {"aug", "august"},
    {"sep", "september"}, {"oct", "october"},  {"nov", "november"}, {"dec", "december"},
};
constexpr const char* displayMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

DateTime fromTm(const std::tm& t) {
    return DateTime::fromCalendar(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

DateTime now(bool local) {
    const std::time_t seconds = std::time(nullptr);
    std::tm t{};
    if ((local ? localtime_r(&seconds, &t) : gmtime_r(&seconds, &t)) == nullptr) {
        throw std::runtime_error(local ? "could not convert calendar time to local time"
                                       : "could not convert calendar time to UTC time");
    }
    return fromTm(t);
}

String twoDigits(std::int64_t value) {
    return String::number(value).padded(2, u'0');
}

// The text of one run of a field letter; nothing for lengths without a meaning.
String fieldText(char letter, std::size_t run, const greg::date& date, std::int64_t timeOfDay) {
    const std::int64_t hours = timeOfDay / (3600 * nsPerSecond);
    const std::int64_t minutes = timeOfDay / (60 * nsPerSecond) % 60;
    const std::int64_t seconds = timeOfDay / nsPerSecond % 60;
    const std::int64_t micro = timeOfDay / nsPerMicrosecond % 1'000'000;
    const int month = date.month();
    const auto numberOrPadded = [&](std::int64_t value) {
        return run == 1 ? String::number(value) : (run == 2 ? twoDigits(value) : String());
    };
    switch (letter) {
        case 'y':
            return String::number(static_cast<std::int64_t>(date.year()));
        case 'M':
            if (run == 3) {
                return String(std::string(displayMonths[month - 1], 3).c_str());
            }
            return run == 4 ? String(displayMonths[month - 1]) : numberOrPadded(month);
        case 'd':
            return numberOrPadded(date.day());
        case 'h':
            return numberOrPadded(hours);
        case 'm':
            return numberOrPadded(minutes);
        case 's':
            return numberOrPadded(seconds);
        case 'f': {
            String digits = String::number(micro).padded(6, u'0');
            if (run == 1) {
                std::size_t keep = digits.length();
                while (keep > 1 && digits[keep - 1] == u'0') {
                    --keep;
                }
                digits = digits.mid(0, static_cast<std::ptrdiff_t>(keep));
            }
            return digits;
        }
        default:
            return {};
    }
}

bool isFieldLetter(char c) {
    return c == 'M' || c == 'd' || c == 'f' || c == 'h' || c == 'm' || c == 's' || c == 'y';
}

// The groups of both text forms: date parts, then optional hour and minute,
// then optional second.
const std::string separator = R"([,-\/\\\s]+)";
const std::string timePart = R"((?:[,-\/\\\s]+(\d{1,2})[:\s]+(\d{1,2})(?:[:\s]+(\d{1,2}))?)?)";

DateTime parseForm(const String& text, bool* ok, const std::regex& form, int dayGroup, int monthGroup) {
    const std::string narrow = toAnsi(text);
    std::smatch match;
    DateTime result;
    bool success = false;
    if (std::regex_match(narrow, match, form)) {
        const auto number = [&](int group, bool& read) -> std::uint32_t {
            if (!match[group].matched) {
                return 0;
            }
            bool good = false;
            const std::uint32_t value = stringToUInt32(String(match.str(group).c_str()), &good, 10);
            read = read && good;
            return value;
        };
        bool read = true;
        const std::uint32_t day = number(dayGroup, read);
        const int month = monthFromName(String(match.str(monthGroup).c_str()));
        const std::uint32_t year = number(3, read);
        const std::uint32_t hour = number(4, read);
        const std::uint32_t minute = number(5, read);
        const std::uint32_t second = number(6, read);
        if (read && month != 0) {
            try {
                result =
                    DateTime::fromCalendar(static_cast<int>(year), month, static_cast<int>(day), hour, minute, second);
                success = true;
            } catch (const std::out_of_range&) {
                result = {};
            }
        }
    }
    if (ok != nullptr) {
        *ok = success;
    }
    return result;
}

}  // namespace

DateTime DateTime::fromCalendar(int year, int month, int dayOfMonth, std::int64_t hours, std::int64_t minutes,
                                std::int64_t seconds, std::int64_t microseconds) {
    if (year < 1400 || year > 9999 || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) {
        throw std::out_of_range("date outside the calendar");
    }
    const greg::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                          static_cast<unsigned short>(dayOfMonth));
    const std::int64_t nanoseconds =
        ((hours * 60 + minutes) * 60 + seconds) * nsPerSecond + microseconds * nsPerMicrosecond;
    DateTime result;
    result.day = static_cast<std::int64_t>(date.julian_day()) + nanoseconds / nanosecondsPerDay;
    result.timeOfDay = nanoseconds % nanosecondsPerDay;
    return result;
}

DateTime DateTime::localNow() {
    return now(true);
}

DateTime DateTime::utcNow() {
    return now(false);
}

DateTime DateTime::fromFileTime(std::uint64_t fileTime) {
    if (fileTime == 0) {
        return {};
    }
    DateTime result;
    result.day = fileTimeDay1601 + static_cast<std::int64_t>(fileTime / fileTimeTicksPerDay);
    result.timeOfDay = static_cast<std::int64_t>(fileTime % fileTimeTicksPerDay) * 100;
    return result;
}

std::uint64_t DateTime::nowAsFileTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return static_cast<std::uint64_t>(ticks + unixEpochInFileTimeSeconds * 10'000'000);
}

String DateTime::format(const char* pattern) const {
    const std::int64_t dayNumber = day == 0 ? julianDay2000 : day;
    if (dayNumber < 0 || dayNumber > INT32_MAX) {
        return {};
    }
    greg::date date;
    try {
        date = greg::date(greg::gregorian_calendar::from_day_number(static_cast<greg::date::date_int_type>(dayNumber)));
    } catch (const std::out_of_range&) {
        return {};
    }
    if (pattern == nullptr) {
        const std::int64_t minutes = timeOfDay / (60 * nsPerSecond);
        return String("%1 %2 %3, %4:%5")
            .arg(static_cast<int>(date.day()))
            .arg(std::string(displayMonths[date.month() - 1], 3).c_str())
            .arg(static_cast<int>(date.year()))
            .arg(minutes / 60)
            .arg(twoDigits(minutes % 60));
    }
    String text;
    for (const char* p = pattern; *p != '\0';) {
        const char letter = *p;
        std::size_t run = 0;
        while (p[run] == letter) {
            ++run;
        }
        if (isFieldLetter(letter)) {
            text += fieldText(letter, run, date, timeOfDay);
        } else {
            text += String::fromAnsi(p, static_cast<int>(run));
        }
        p += run;
    }
    return text;
}

String DateTime::nowText() {
    return utcNow().format();
}

String DateTime::localNowText() {
    return localNow().format();
}

DateTime DateTime::parseDayMonthYear(const String& text, bool* ok) {
    static const std::regex form(R"((\d{1,2}))" + separator + R"((\w+))" + separator + R"((\d{4}))" + timePart);
    return parseForm(text, ok, form, 1, 2);
}

DateTime DateTime::parseMonthDayYear(const String& text, bool* ok) {
    static const std::regex form(R"((\w+))" + separator + R"((\d{1,2}))" + separator + R"((\d{4}))" + timePart);
    return parseForm(text, ok, form, 2, 1);
}

DateTime DateTime::parseDelimited(const String& text, bool* ok) {
    try {
        const boost::posix_time::ptime time = boost::posix_time::time_from_string(toAnsi(text));
        if (time.is_special()) {
            throw std::out_of_range("not a date-time");
        }
        DateTime result;
        result.day = static_cast<std::int64_t>(time.date().julian_day());
        result.timeOfDay = time.time_of_day().total_microseconds() * nsPerMicrosecond;
        if (ok != nullptr) {
            *ok = true;
        }
        return result;
    } catch (const std::exception&) {
        if (ok == nullptr) {
            throw;
        }
        *ok = false;
        return {};
    }
}

std::uint16_t DateTime::daysSince2000(const DateTime& utc) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(utc.day - julianDay2000, 0, 0xFFFF));
}

std::uint16_t DateTime::daysSince2000() {
    return daysSince2000(utcNow());
}

int monthFromName(const String& name) {
    std::string lower = toAnsi(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    for (int i = 0; i < 12; ++i) {
        if (lower == monthNames[i].shortName || lower == monthNames[i].longName) {
            return i + 1;
        }
    }
    return 0;
}

}  // namespace vorn
