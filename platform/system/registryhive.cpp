#include "platform/system/registryhive.h"

#include <algorithm>

namespace platformsystem {

namespace {

// The escapes a quoted text uses, as pairs of the byte and its letter.
constexpr std::pair<char, char> escapes[] = {{'\\', '\\'}, {'"', '"'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};
constexpr char hexDigits[] = "0123456789abcdef";
// How much of an unknown type tag a damage text shows.
constexpr std::size_t shownTagLength = 40;

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto escape = std::find_if(std::begin(escapes), std::end(escapes), [c](auto e) { return e.first == c; });
        if (escape != std::end(escapes)) {
            out += '\\';
            out += escape->second;
        } else if (isControl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Reads the escape after a backslash at rest[i]; false when there is none.
bool readEscape(std::string_view rest, std::size_t& i, std::string& out) {
    const char letter = rest[i++];
    const auto escape =
        std::find_if(std::begin(escapes), std::end(escapes), [letter](auto e) { return e.second == letter; });
    if (escape != std::end(escapes)) {
        out += escape->first;
        return true;
    }
    if (letter != 'x' || rest.size() - i < 2 || hexValue(rest[i]) < 0 || hexValue(rest[i + 1]) < 0) {
        return false;
    }
    out += static_cast<char>(hexValue(rest[i]) * 16 + hexValue(rest[i + 1]));
    i += 2;
    return true;
}

// Reads the quoted text at the start of rest into out and moves rest past
// it; answers what is wrong, or nothing.
std::string readQuoted(std::string_view& rest, std::string& out) {
    if (rest.empty() || rest.front() != '"') {
        return "a quoted text was expected";
    }
    std::size_t i = 1;
    while (i < rest.size()) {
        const char c = rest[i++];
        if (c == '"') {
            rest.remove_prefix(i);
            return {};
        }
        if (isControl(c)) {
            return "a control character in a quoted text";
        }
        if (c != '\\') {
            out += c;
        } else if (i == rest.size() || !readEscape(rest, i, out)) {
            return "unknown escape in a quoted text";
        }
    }
    return "a quoted text has no end";
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads the lines of a hive file after its header into contents.
class HiveReader {
public:
    explicit HiveReader(HiveContents& contents) : contents_(contents) {}

    // What is wrong with the line, or nothing.
    std::string read(std::string_view line) {
        if (isBlank(line)) {
            return {};
        }
        if (line.front() == '[') {
            return readKey(line);
        }
        if (line.front() == '"') {
            return readValue(line);
        }
        return "a key or a value was expected";
    }

private:
    std::string readKey(std::string_view line) {
        if (line.size() < 2 || line.back() != ']') {
            return "a key name has no closing \"]\"";
        }
        if (!normaliseKeyPath(line.substr(1, line.size() - 2), key_)) {
            return "a key path has a control character or too many names";
        }
        inKey_ = true;
        contents_.addKey(key_);
        return {};
    }

    std::string readValue(std::string_view line) {
        if (!inKey_) {
            return "a value comes before any key";
        }
        std::string name;
        std::string problem = readQuoted(line, name);
        if (!problem.empty()) {
            return problem;
        }
        const std::size_t colon = line.find(':');
        if (line.empty() || line.front() != '=' || colon == std::string_view::npos) {
            return "\"=\" and a value type were expected after a value name";
        }
        const std::string_view type = line.substr(1, colon - 1);
        if (type != "sz") {
            std::string text = "unknown value type ";
            appendQuoted(text, type.substr(0, shownTagLength));
            return text;
        }
        line.remove_prefix(colon + 1);
        std::string data;
        problem = readQuoted(line, data);
        if (!problem.empty()) {
            return problem;
        }
        if (!line.empty()) {
            return "unexpected text after a value";
        }
        contents_.setValue(key_, name, data);
        return {};
    }

    HiveContents& contents_;
    std::string key_;
    bool inKey_ = false;
};

}  // namespace

std::string foldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool normaliseKeyPath(std::string_view path, std::string& normalised) {
    normalised.clear();
    std::size_t names = 0;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find('\\'), path.size());
        const std::string_view name = path.substr(0, end);
        path.remove_prefix(std::min(end + 1, path.size()));
        if (name.empty()) {
            continue;
        }
        if (++names > maxKeyPathComponents || std::any_of(name.begin(), name.end(), isControl)) {
            return false;
        }
        if (!normalised.empty()) {
            normalised += '\\';
        }
        normalised += name;
    }
    return true;
}

bool HiveContents::keyExists(const std::string& path) const {
    const std::string folded = foldName(path);
    if (folded.empty() || keys_.count(folded) != 0) {
        return true;
    }
    const std::string parent = folded + '\\';
    const auto below = keys_.lower_bound(parent);
    return below != keys_.end() && below->first.compare(0, parent.size(), parent) == 0;
}

const HiveContents::Value* HiveContents::findValue(const std::string& path, std::string_view name) const {
    const auto key = keys_.find(foldName(path));
    if (key == keys_.end()) {
        return nullptr;
    }
    const auto value = key->second.values.find(foldName(name));
    return value == key->second.values.end() ? nullptr : &value->second;
}

bool HiveContents::addKey(const std::string& path) {
    return keys_.try_emplace(foldName(path), Key{path, {}}).second;
}

bool HiveContents::setValue(const std::string& path, std::string_view name, std::string_view data) {
    Key& key = keys_.try_emplace(foldName(path), Key{path, {}}).first->second;
    const auto [value, added] = key.values.try_emplace(foldName(name), Value{std::string(name), std::string(data)});
    if (added || value->second.data == data) {
        return added;
    }
    value->second.data = data;
    return true;
}

ParsedHive parseHive(std::string_view bytes) {
    ParsedHive parsed;
    const auto damaged = [&parsed](std::size_t line, std::string reason) {
        parsed.damagedLine = line;
        parsed.damage = std::move(reason);
        return std::move(parsed);
    };
    if (bytes.size() > maxHiveFileSize) {
        const auto newLines = std::count(bytes.begin(), bytes.begin() + maxHiveFileSize, '\n');
        return damaged(static_cast<std::size_t>(newLines) + 1, "the file is larger than 4 MiB");
    }
    HiveReader reader(parsed.contents);
    std::size_t lineNumber = 0;
    while (!bytes.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() > maxHiveLineLength) {
            return damaged(lineNumber, "the line is longer than 64 KiB");
        }
        if (lineNumber == 1) {
            if (line != hiveHeader) {
                return damaged(lineNumber, "this is not a registry file of version 1");
            }
            continue;
        }
        std::string problem = reader.read(line);
        if (!problem.empty()) {
            return damaged(lineNumber, std::move(problem));
        }
    }
    return parsed;
}

std::string formatValueLine(std::string_view name, std::string_view data) {
    std::string line;
    appendQuoted(line, name);
    line += "=sz:";
    appendQuoted(line, data);
    return line;
}

std::string formatHive(const HiveContents& contents) {
    std::string text(hiveHeader);
    text += '\n';
    for (const auto& entry : contents.keys()) {
        const HiveContents::Key& key = entry.second;
        text += "\n[" + key.path + "]\n";
        for (const auto& value : key.values) {
            text += formatValueLine(value.second.name, value.second.data);
            text += '\n';
        }
    }
    return text;
}

}  // namespace platformsystem
