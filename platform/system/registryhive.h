#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The contents of one registry hive and its text form:
//
//     VORN registry 1
//
//     [Software\VORN\Kestal\version]
//     "current"=sz:"2.3.17.512"
//
// UTF-8 text; names and data are quoted with the escapes \\ \" \n \r \t and
// \xHH. Key and value names compare with the ASCII letters folded.
namespace platformsystem {

inline constexpr std::string_view hiveHeader = "VORN registry 1";
inline constexpr std::size_t maxHiveFileSize = 4 * 1024 * 1024;
inline constexpr std::size_t maxHiveLineLength = 64 * 1024;
inline constexpr std::size_t maxKeyPathComponents = 512;

// The name with 'A'-'Z' lowered: the form names are compared in.
std::string foldName(std::string_view name);

// The key path with its names joined by single backslashes (empty names
// dropped); false when it has more than maxKeyPathComponents names or a name
// holds a control character.
bool normaliseKeyPath(std::string_view path, std::string& normalised);

class HiveContents {
public:
    struct Value {
        std::string name;
        std::string data;
        friend bool operator==(const Value&, const Value&) = default;
    };
    struct Key {
        std::string path;
        std::map<std::string, Value> values;  // by folded name
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Paths are normalised. A key exists when it was created or holds a key
    // below it; the hive itself (the empty path) always exists.
    bool keyExists(const std::string& path) const;
    // The value, or null when it or its key is missing.
    const Value* findValue(const std::string& path, std::string_view name) const;
    // Each answers whether the contents changed.
    bool addKey(const std::string& path);
    bool setValue(const std::string& path, std::string_view name, std::string_view data);

    const std::map<std::string, Key>& keys() const { return keys_; }
    friend bool operator==(const HiveContents&, const HiveContents&) = default;

private:
    std::map<std::string, Key> keys_;  // by folded path
};

// What a hive file holds. A damaged file gives what was read before the
// damage, the line of the damage (from 1) and what is wrong there.
struct ParsedHive {
    HiveContents contents;
    std::size_t damagedLine = 0;
    std::string damage;
};

ParsedHive parseHive(std::string_view bytes);
std::string formatHive(const HiveContents& contents);

// The line a value is written as (without its line end).
std::string formatValueLine(std::string_view name, std::string_view data);

}  // namespace platformsystem
