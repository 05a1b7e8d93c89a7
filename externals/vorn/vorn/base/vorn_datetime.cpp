#include "vorn/base/vorn_datetime.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// No valid date text comes near this length; longer texts are refused
// before they are read.
constexpr std::size_t maxDateTextLength = 256;

// The character classes of the date forms, as the classic "C" locale has them.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDateSeparator(char c) {
    return c == ',' || c == '-' || c == '.' || c == '/' || c == '\\' || isBlank(c);
}

bool isTimeSeparator(char c) {
    return c == ':' || isBlank(c);
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWordCharacter(char c) {
    return isDecimalDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Reads a text as runs of one character class each. The classes of the
// forms never overlap, so every run is as long as the class allows.
class RunReader {
public:
    explicit RunReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }

    // The run of the class at the reading position if its length lies in
    // [fewest, most], else nothing.
    std::optional<std::string_view> run(bool (*inClass)(char), std::size_t fewest, std::size_t most) {
        std::size_t end = at_;
        while (end < text_.size() && inClass(text_[end])) {
            ++end;
        }
        if (end - at_ < fewest || end - at_ > most) {
            return std::nullopt;
        }
        const std::string_view found = text_.substr(at_, end - at_);
        at_ = end;
        return found;
    }

    bool skip(bool (*inClass)(char)) { return run(inClass, 1, std::string_view::npos).has_value(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The fields of "2-Jan-2024 9:05:07" (day first) or "Jan 2, 2024 9:05"; the
// time, and in it the seconds, are optional.
struct DateFields {
    std::string_view day, month, year, hour, minute, second;
};

bool readDateFields(std::string_view text, bool dayFirst, DateFields& fields) {
    RunReader reader(text);
    const auto day = [&] { return reader.run(isDecimalDigit, 1, 2); };
    const auto month = [&] { return reader.run(isWordCharacter, 1, std::string_view::npos); };
    const auto leading = dayFirst ? day() : month();
    const bool separated = leading && reader.skip(isDateSeparator);
    const auto middle = separated ? (dayFirst ? month() : day()) : std::nullopt;
    const auto year = middle && reader.skip(isDateSeparator) ? reader.run(isDecimalDigit, 4, 4) : std::nullopt;
    if (!year) {
        return false;
    }
    fields.day = dayFirst ? *leading : *middle;
    fields.month = dayFirst ? *middle : *leading;
    fields.year = *year;
    if (reader.atEnd()) {
        return true;
    }
    const auto twoDigits = [&] { return reader.run(isDecimalDigit, 1, 2); };
    const auto hour = reader.skip(isDateSeparator) ? twoDigits() : std::nullopt;
    const auto minute = hour && reader.skip(isTimeSeparator) ? twoDigits() : std::nullopt;
    if (!minute) {
        return false;
    }
    fields.hour = *hour;
    fields.minute = *minute;
    if (reader.atEnd()) {
        return true;
    }
    const auto seconds = reader.skip(isTimeSeparator) ? twoDigits() : std::nullopt;
    fields.second = seconds.value_or(std::string_view());
    return seconds && reader.atEnd();
}

std::int64_t digitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

bool isSignedDigits(std::string_view field) {
    field.remove_prefix(!field.empty() && (field[0] == '+' || field[0] == '-') ? 1 : 0);
    return !field.empty() && std::all_of(field.begin(), field.end(), isDecimalDigit);
}

// The first fields of text between runs of separators.
std::vector<std::string_view> leadingFields(std::string_view text, std::string_view separators, std::size_t count) {
    std::vector<std::string_view> fields;
    for (std::size_t at = text.find_first_not_of(separators); at != std::string_view::npos && fields.size() < count;
         at = text.find_first_not_of(separators, at)) {
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end;
    }
    return fields;
}

// The date-time library reads the 16-bit number fields of a delimited
// date-time (the year, a month in digits, the day, the minutes and the
// seconds) multiplying before it checks each character, which overflows on
// some characters that are no digits. It refuses every such field, so they
// are refused here first, with its error.
bool shortNumberFieldsAreDigits(std::string_view text) {
    const std::size_t space = text.find(' ');
    const auto date = leadingFields(text.substr(0, space), ",-./", 3);
    const auto time = space == std::string_view::npos ? std::vector<std::string_view>()
                                                      : leadingFields(text.substr(space + 1), "-:,.", 3);
    for (std::size_t i = 0; i < date.size(); ++i) {
        const bool monthName = i == 1 && !isDecimalDigit(date[i][0]);
        if (!monthName && !isSignedDigits(date[i])) {
            return false;
        }
    }
    // The hours are read as a full int, which the library reads safely.
    return time.size() <= 1 || std::all_of(time.begin() + 1, time.end(), isSignedDigits);
}

DateTime parseForm(const String& text, bool* ok, bool dayFirst) {
    const std::string narrow = text.length() <= maxDateTextLength ? toAnsi(text) : std::string();
    DateFields fields;
    DateTime result;
    bool success = false;
    if (!narrow.empty() && readDateFields(narrow, dayFirst, fields)) {
        const int month = monthFromName(String::fromAnsi(fields.month.data(), static_cast<int>(fields.month.size())));
        if (month != 0) {
            try {
                result = DateTime::fromCalendar(static_cast<int>(digitsValue(fields.year)), month,
                                                static_cast<int>(digitsValue(fields.day)), digitsValue(fields.hour),
                                                digitsValue(fields.minute), digitsValue(fields.second));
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
    return parseForm(text, ok, true);
}

DateTime DateTime::parseMonthDayYear(const String& text, bool* ok) {
    return parseForm(text, ok, false);
}

DateTime DateTime::parseDelimited(const String& text, bool* ok) {
    try {
        if (text.length() > maxDateTextLength) {
            throw std::out_of_range("date text too long");
        }
        const std::string narrow = toAnsi(text);
        if (!shortNumberFieldsAreDigits(narrow)) {
            throw boost::bad_lexical_cast();
        }
        const boost::posix_time::ptime time = boost::posix_time::time_from_string(narrow);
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
