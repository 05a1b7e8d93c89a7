#include "vorn/base/vorn_versionlabel.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace vorn {

namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends a digit, holding at the largest int instead of overflowing on a
// label of absurdly many digits.
int appendDigit(int number, char digit) {
    constexpr int largest = std::numeric_limits<int>::max();
    const int value = digit - '0';
    return number > (largest - value) / 10 ? largest : number * 10 + value;
}

bool isReleaseSeparator(char c) {
    return c == 'x' || c == 'X';
}

}  // namespace

VersionLabel::VersionLabel(const std::string& text) {
    parse(text);
}

bool VersionLabel::parse(const std::string& text) {
    major_ = minor_ = -1;
    separator_ = 0;
    enum class Scan { BeforeDigits, Major, Minor };
    Scan scan = Scan::BeforeDigits;
    for (const char c : text) {
        const bool digit = isAsciiDigit(c);
        switch (scan) {
            case Scan::BeforeDigits:
                if (digit) {
                    major_ = c - '0';
                    scan = Scan::Major;
                }
                break;
            case Scan::Major:
                if (digit) {
                    major_ = appendDigit(major_, c);
                } else {
                    separator_ = c;
                    scan = Scan::Minor;
                }
                break;
            case Scan::Minor:
                if (digit) {
                    minor_ = appendDigit(std::max(minor_, 0), c);
                } else {
                    major_ = -1;
                }
                break;
        }
    }
    if (scan == Scan::Minor && isValid()) {
        text_ = text;
        return true;
    }
    text_.clear();
    major_ = minor_ = -1;
    return false;
}

bool VersionLabel::operator==(const VersionLabel& other) const {
    return major_ == other.major_ && minor_ == other.minor_;
}

bool VersionLabel::operator<(const VersionLabel& other) const {
    if (!isValid()) {
        return other.isValid() || text_ < other.text_;
    }
    if (!other.isValid()) {
        return false;
    }
    // Separators order as signed characters whatever the platform's char.
    const auto key = [](const VersionLabel& label) {
        return std::tuple(label.major_, label.minor_, static_cast<signed char>(label.separator_));
    };
    return key(*this) < key(other);
}

bool VersionLabel::operator>(const VersionLabel& other) const {
    return std::tie(major_, minor_) > std::tie(other.major_, other.minor_);
}

bool newerFirmwareFirst(const VersionLabel& a, const VersionLabel& b) {
    const bool aHasSeparator = a.separator() != 0;
    const bool bHasSeparator = b.separator() != 0;
    if (aHasSeparator != bHasSeparator) {
        return aHasSeparator;
    }
    if (!aHasSeparator) {
        return false;
    }
    if (a.major() != b.major()) {
        return a.major() > b.major();
    }
    if (a.minor() != b.minor()) {
        return a.minor() > b.minor();
    }
    return isReleaseSeparator(a.separator()) && !isReleaseSeparator(b.separator());
}

}  // namespace vorn
