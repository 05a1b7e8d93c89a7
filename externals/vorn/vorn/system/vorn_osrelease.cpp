#include "vorn/system/vorn_osrelease.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace vorn {

namespace {

constexpr std::string_view escapedInDoubleQuotes = "\\\"$`";

// The text of a quoted value after its opening quote; nothing when the quote
// is not closed or text follows it.
std::optional<std::string> unquote(std::string_view rest, char quote) {
    std::string value;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == quote) {
            return rest.find_first_not_of(" \t", i + 1) == std::string_view::npos ? std::optional(value) : std::nullopt;
        }
        if (quote == '"' && c == '\\' && i + 1 < rest.size() &&
            escapedInDoubleQuotes.find(rest[i + 1]) != std::string_view::npos) {
            ++i;
        }
        value += rest[i];
    }
    return std::nullopt;
}

std::optional<std::string> valueOf(std::string_view text) {
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
        return unquote(text.substr(1), text.front());
    }
    const std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

void readLine(std::string_view line, OsRelease& release) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') {
        return;
    }
    line.remove_prefix(start);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, equals);
    String* const field = key == "NAME"          ? &release.name
                          : key == "VERSION_ID"  ? &release.versionId
                          : key == "PRETTY_NAME" ? &release.prettyName
                                                 : nullptr;
    const std::optional<std::string> value = valueOf(line.substr(equals + 1));
    if (field != nullptr && value) {
        *field = String::fromUtf8(*value);
    }
}

}  // namespace

OsRelease parseOsRelease(std::string_view text) {
    OsRelease release;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        readLine(line, release);
    }
    return release;
}

OsRelease readOsRelease(const String& path) {
    std::ifstream file(toUtf8(path), std::ios::binary);
    std::string text(maxOsReleaseSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto size = static_cast<std::size_t>(file.gcount());
    return file.bad() || size == 0 || size > maxOsReleaseSize ? OsRelease{} : parseOsRelease(text.substr(0, size));
}

OsRelease systemOsRelease() {
    OsRelease release = readOsRelease("/etc/os-release");
    return release == OsRelease{} ? readOsRelease("/usr/lib/os-release") : release;
}

}  // namespace vorn
