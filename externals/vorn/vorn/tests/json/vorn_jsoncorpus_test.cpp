#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluereader.h"
#include "vorn/json/vorn_jsonvaluewriter.h"
#include "vorn/parsers/vorn_parsers_error.h"

namespace {

const std::filesystem::path corpusDir = std::filesystem::path(VORN_TEST_DATA) / "json";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows "| file | accepted/refused | rule |" of the dialect table.
std::map<std::string, bool> dialectTable() {
    std::map<std::string, bool> rows;
    std::istringstream lines(readFile(corpusDir / "DIALECT.md"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| y_", 0) != 0 && line.rfind("| n_", 0) != 0) {
            continue;
        }
        const auto nameEnd = line.find(" |", 2);
        const std::string name = line.substr(2, nameEnd - 2);
        const std::string rest = line.substr(nameEnd + 3);
        rows[name] = rest.rfind("accepted", 0) == 0;
    }
    return rows;
}

bool accepts(const std::string& text) {
    vorn::JsonValue root;
    const bool ok = vorn::parseJsonValue(text.data(), text.size(), root).error == 0;
    if (ok) {
        // What was read can be written again.
        std::string written;
        vorn::JsonValueWriter().write(written, root);
        EXPECT_FALSE(written.empty());
    }
    return ok;
}

TEST(JsonCorpus, ResultsMatchTheDialectTable) {
    const auto table = dialectTable();
    ASSERT_GT(table.size(), 20u);
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir / "test_parsing")) {
        const std::string name = entry.path().filename().string();
        const bool accepted = accepts(readFile(entry.path()));
        ++seen;
        if (name[0] == 'i') {
            continue;  // either result is right; it must only not crash
        }
        const auto row = table.find(name);
        const bool expected = row != table.end() ? row->second : name[0] == 'y';
        EXPECT_EQ(accepted, expected) << name;
    }
    EXPECT_EQ(seen, 318);
    for (const auto& [name, accepted] : table) {
        EXPECT_TRUE(std::filesystem::exists(corpusDir / "test_parsing" / name)) << name;
        EXPECT_NE(accepted, name[0] == 'y') << name << ": a row must differ from the standard";
    }
}

// The jsonx reader has its own dialect; over the same files it must only
// answer, with a status or one of its two exceptions.
TEST(JsonCorpus, JsonxReaderAnswersEveryFile) {
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir / "test_parsing")) {
        const std::string text = readFile(entry.path());
        vorn::JsonValue root;
        try {
            const auto result = vorn::readJsonValue(text, root);
            accepted += result.status == 0 ? 1 : 0;
            EXPECT_EQ(result.status == 0, result.errors.empty()) << entry.path().filename();
        } catch (const vorn::parsers::EncodingException&) {
        } catch (const vorn::JsonUnhandledValueType&) {
        }
    }
    EXPECT_GT(accepted, 90);
}

}  // namespace
