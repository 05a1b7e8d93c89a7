#pragma once

#include <string>

namespace vorn {

// A version as the displays label their firmware and boot code: digits, one
// separator character, digits ("15r26", "01V00").
class VersionLabel {
public:
    // An empty label: no text, both numbers 0, no separator.
    VersionLabel() = default;
    explicit VersionLabel(const std::string& text);

    // Reads the text; an unreadable one leaves an empty text and both numbers
    // -1, and keeps the separator it met.
    bool parse(const std::string& text);

    bool isValid() const { return major_ >= 0 && minor_ >= 0; }
    const std::string& text() const { return text_; }
    int major() const { return major_; }
    int minor() const { return minor_; }
    char separator() const { return separator_; }

    // Equal numbers; text and separator do not count.
    bool operator==(const VersionLabel& other) const;
    // Invalid labels first (by text among themselves), then by major, minor
    // and separator.
    bool operator<(const VersionLabel& other) const;
    // By the numbers alone.
    bool operator>(const VersionLabel& other) const;

private:
    std::string text_;
    int major_ = 0;
    int minor_ = 0;
    char separator_ = 0;
};

// The order of a display model's firmware files, newest first: labels
// without a separator last, then the larger numbers, and at equal numbers a
// release separator ('x' or 'X') before any other.
bool newerFirmwareFirst(const VersionLabel& a, const VersionLabel& b);

}  // namespace vorn
