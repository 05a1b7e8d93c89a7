#include "platform/system/registryhive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace platformsystem;

namespace {

const std::string header = std::string(hiveHeader) + "\n";

std::string manyNames(std::size_t count) {
    std::string path = "a";
    for (std::size_t i = 1; i < count; ++i) {
        path += "\\a";
    }
    return path;
}

// A value line of exactly length bytes.
std::string valueLineOf(std::size_t length, char fill = 'v') {
    const std::string frame = formatValueLine("n", "");
    return formatValueLine("n", std::string(length - frame.size(), fill));
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

TEST(RegistryHive, TextFormIsPinned) {
    HiveContents contents;
    contents.setValue("Software\\VORN\\Kestal\\version", "current", "2.3.17.512");
    contents.addKey("Software\\Empty");
    EXPECT_EQ(formatHive(contents),
              "VORN registry 1\n"
              "\n[Software\\Empty]\n"
              "\n[Software\\VORN\\Kestal\\version]\n"
              "\"current\"=sz:\"2.3.17.512\"\n");
}

TEST(RegistryHive, AwkwardNamesAndDataSurviveTheRoundTrip) {
    HiveContents contents;
    contents.setValue("", "", "the hive's own default value");
    contents.setValue("Key]With[Brackets\\\"quoted\"", "name \"with\" \\ and =sz:", "line\nbreak\r\ttab");
    contents.setValue("K\xc3\xa9y", "\x01\x7f", std::string("nul\0inside", 10));
    contents.setValue("K\xc3\xa9y", "utf-8", "\xe2\x82\xac \\x41 not an escape");
    const ParsedHive parsed = parseHive(formatHive(contents));
    EXPECT_EQ(parsed.damage, "");
    EXPECT_EQ(parsed.contents, contents);
}

TEST(RegistryHive, NamesCompareWithAsciiLettersFolded) {
    const ParsedHive parsed = parseHive(header +
                                        "[Software\\Foo]\n\"Current\"=sz:\"1\"\n"
                                        "[SOFTWARE\\foo]\n\"CURRENT\"=sz:\"2\"\n\"\xc3\x89t\xc3\xa9\"=sz:\"3\"\n");
    ASSERT_EQ(parsed.damage, "");
    ASSERT_EQ(parsed.contents.keys().size(), 1u);
    EXPECT_EQ(parsed.contents.keys().begin()->second.path, "Software\\Foo");
    const HiveContents::Value* value = parsed.contents.findValue("software\\FOO", "current");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->name, "Current");
    EXPECT_EQ(value->data, "2");
    // Only ASCII letters fold.
    EXPECT_EQ(parsed.contents.findValue("Software\\Foo", "\xc3\xa9t\xc3\xa9"), nullptr);
    EXPECT_TRUE(parsed.contents.keyExists("SOFTWARE"));
    EXPECT_TRUE(parsed.contents.keyExists(""));
    EXPECT_FALSE(parsed.contents.keyExists("Soft"));
    EXPECT_FALSE(parsed.contents.keyExists("Software\\Foo\\Bar"));
}

TEST(RegistryHive, KeyPathsAreNormalised) {
    struct Case {
        std::string path;
        bool valid;
        std::string normalised;
    };
    const Case cases[] = {
        {"\\Software\\\\VORN\\", true, "Software\\VORN"},
        {"", true, ""},
        {"\\\\", true, ""},
        {"a/b", true, "a/b"},
        {"bad\nname", false, ""},
        {"bad\x7fname", false, ""},
        {manyNames(maxKeyPathComponents), true, manyNames(maxKeyPathComponents)},
        {manyNames(maxKeyPathComponents + 1), false, ""},
    };
    for (const Case& c : cases) {
        std::string normalised;
        EXPECT_EQ(normaliseKeyPath(c.path, normalised), c.valid) << c.path;
        if (c.valid) {
            EXPECT_EQ(normalised, c.normalised) << c.path;
        }
    }
}

TEST(RegistryHive, DamageNamesTheLineAndKeepsWhatCameBefore) {
    struct Case {
        std::string bytes;
        std::size_t line;
        std::string reason;
    };
    const std::string key = "[k]\n\"good\"=sz:\"kept\"\n";
    const Case cases[] = {
        {"", 1, "this is not a registry file of version 1"},
        {"VORN registry 2\n[k]\n", 1, "this is not a registry file of version 1"},
        {header + "\"a\"=sz:\"b\"\n", 2, "a value comes before any key"},
        {header + key + "\"a\"=dw:\"1\"\n", 4, "unknown value type \"dw\""},
        {header + key + "\"a\"=sz:\"open\n", 4, "a quoted text has no end"},
        {header + key + "\"a\"=sz:\"\\q\"\n", 4, "unknown escape in a quoted text"},
        {header + key + "\"a\"=sz:\"\\x4\"\n", 4, "unknown escape in a quoted text"},
        {header + key + "\"a\"=sz:\"raw\ttab\"\n", 4, "a control character in a quoted text"},
        {header + key + "\"a\"=sz:\"b\" more\n", 4, "unexpected text after a value"},
        {header + key + "\"a\" sz:\"b\"\n", 4, "\"=\" and a value type were expected after a value name"},
        {header + key + "[unclosed\n", 4, "a key name has no closing \"]\""},
        {header + key + "[bad\x01name]\n", 4, "a key path has a control character or too many names"},
        {header + key + "name=value\n", 4, "a key or a value was expected"},
    };
    for (const Case& c : cases) {
        const ParsedHive parsed = parseHive(c.bytes);
        EXPECT_EQ(parsed.damagedLine, c.line) << c.bytes;
        EXPECT_EQ(parsed.damage, c.reason) << c.bytes;
        if (c.line > 3) {
            const HiveContents::Value* kept = parsed.contents.findValue("k", "good");
            ASSERT_NE(kept, nullptr) << c.bytes;
            EXPECT_EQ(kept->data, "kept");
        }
    }
}

TEST(RegistryHive, FilesAtTheLimitsAreReadAndOnesBeyondThemRefused) {
    std::string keyLine = manyNames(maxKeyPathComponents);
    keyLine.insert(keyLine.begin(), '[');
    keyLine += "]\n";
    // Header, the deepest key, full-length lines, and a last line that makes
    // the file exactly as large as allowed.
    std::string atLimits = header + keyLine + "\r\n";
    while (maxHiveFileSize - atLimits.size() > maxHiveLineLength) {
        atLimits += valueLineOf(maxHiveLineLength) + "\n";
    }
    atLimits += valueLineOf(maxHiveFileSize - atLimits.size(), 'w');
    ASSERT_EQ(atLimits.size(), maxHiveFileSize);
    const ParsedHive parsed = parseHive(atLimits);
    EXPECT_EQ(parsed.damage, "");
    ASSERT_NE(parsed.contents.findValue(manyNames(maxKeyPathComponents), "n"), nullptr);

    struct Case {
        std::string bytes;
        std::size_t line;
        std::string reason;
    };
    const Case beyond[] = {
        // The byte beyond the limit ends the last line.
        {atLimits + "\n", lineCount(atLimits), "the file is larger than 4 MiB"},
        {header + "[k]\n" + valueLineOf(maxHiveLineLength + 1) + "\n", 3, "the line is longer than 64 KiB"},
        {header + "[" + manyNames(maxKeyPathComponents + 1) + "]\n", 2,
         "a key path has a control character or too many names"},
    };
    for (const Case& c : beyond) {
        const ParsedHive refused = parseHive(c.bytes);
        EXPECT_EQ(refused.damagedLine, c.line);
        EXPECT_EQ(refused.damage, c.reason);
    }
}

TEST(RegistryHive, SettingAValueReportsWhetherItChanged) {
    HiveContents contents;
    EXPECT_TRUE(contents.addKey("k"));
    EXPECT_FALSE(contents.addKey("K"));
    EXPECT_TRUE(contents.setValue("k", "v", "1"));
    EXPECT_FALSE(contents.setValue("K", "V", "1"));
    EXPECT_TRUE(contents.setValue("k", "V", "2"));
    EXPECT_EQ(contents.findValue("k", "v")->name, "v");
}
