#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "vorn/parsers/vorn_parsers_error.h"
#include "vorn/parsers/vorn_parsers_scanner.h"
#include "vorn/parsers/vorn_parsers_sourcefiles.h"

namespace parsers = vorn::parsers;

namespace {

std::vector<char> readAs(const std::string& bytes) {
    std::istringstream stream(bytes);
    const parsers::SourceEncoding encoding = parsers::detectSourceEncoding(stream);
    std::vector<char> out;
    parsers::readSourceBytes(stream, encoding, out);
    return out;
}

std::string text(const std::vector<char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(ParsersSource, DecodesByByteOrderMark) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8), "A"},
        {std::string("\xFF\xFE\x41\x00", 4), "A"},
        {std::string("\xFE\xFF\x00\x41", 4), "A"},
        {std::string("\x00\x00\xFE\xFF\x00\x00\x00\xE9", 8), "\xC3\xA9"},
        {"\xE9", "\xC3\xA9"},
        {"\xEF\xBB\xBF\xC3\xA9", "\xC3\xA9"},
        {"ab", "ab"},
        {"", ""},
        {std::string("\xFF\xFE\x00\xD8\x41\x00", 6), "\xEF\xBF\xBD"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(text(readAs(input)), expected);
    }
    try {
        readAs(std::string("\x00\x00\xFE\xFF\x00\x00\xD8\x00", 8));
        ADD_FAILURE();
    } catch (const parsers::EncodingException& error) {
        EXPECT_EQ(error.message(), vorn::String("EncodingError: Can't UTF8 encode a UTF16 surrogate character"));
    }
}

TEST(ParsersSource, LocatesLinesAndColumns) {
    parsers::SourceFiles files;
    const parsers::SourceFilePtr source = files.add({'a', 'b', '\n', 'c'}, "name");
    const parsers::SourceLocation first = files.locate(source->begin());
    EXPECT_EQ(first.line, 1);
    EXPECT_EQ(first.column, 1);
    const parsers::SourceLocation second = files.locate(source->begin() + 3);
    EXPECT_EQ(second.line, 2);
    EXPECT_EQ(second.column, 1);
    EXPECT_EQ(parsers::formatWithLocation(second, "text"), "name (2,1): text");
    EXPECT_EQ(parsers::formatWithLocation(files.locate(nullptr), "text"), "text");
    parsers::SourceFile empty("e", {});
    EXPECT_EQ(empty.locate(empty.begin()).line, 1);
    EXPECT_EQ(empty.locate(empty.begin()).column, 1);
    parsers::SourceView view(source->begin() + 2, source->begin() + 3);
    EXPECT_THROW(view.setLast(source->begin()), vorn::InternalException);
}

TEST(ParsersScanner, NamesTextsAndWalksIncludes) {
    const std::string folder = ::testing::TempDir() + "scanner";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/inc.txt") << "xy";
    parsers::Scanner scanner;
    EXPECT_EQ(scanner.addText("a")->name(), "source0");
    EXPECT_EQ(scanner.addText("b")->name(), "source1");
    parsers::Scanner main;
    main.addText(std::string_view("1;2"));
    std::string seen;
    auto take = [&] {
        seen += static_cast<char>(main.current() == parsers::Scanner::endOfInclude ? '|' : main.current());
    };
    take();
    main.advance();
    take();
    ASSERT_EQ(main.includeFile(folder + "/inc.txt"), 0);
    do {
        take();
    } while (main.advance());
    EXPECT_EQ(seen, "1;xy|;2");
    EXPECT_EQ(main.includeFile(folder + "/missing.txt"), parsers::ErrorFailedToOpenFile);
}

TEST(ParsersPaths, ResolvesIncludeNames) {
    EXPECT_EQ(parsers::resolvePath("..\\x.inc", parsers::directoryOf("C:\\defs\\a\\main.def")), "C:\\defs\\x.inc");
    EXPECT_EQ(parsers::resolvePath("../../../x.inc", parsers::directoryOf("C:\\a\\m.def")), "C:\\x.inc");
    EXPECT_EQ(parsers::resolvePath("D:\\y.inc", "C:\\a"), "D:\\y.inc");
    EXPECT_EQ(parsers::resolvePath("\\\\server\\y.inc", "C:\\a"), "\\\\server\\y.inc");
    EXPECT_EQ(parsers::resolvePath("sub/./z.inc", ""), "sub\\z.inc");
    EXPECT_EQ(parsers::splitPath("a\\\\b\\"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(parsers::splitList(" a, b ,,c,"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(parsers::hexValue('f'), 15u);
    EXPECT_EQ(parsers::hexValue('F'), 15u);
    EXPECT_EQ(parsers::hexValue('g'), 0xFFFFFFFFu);
}

TEST(ParsersErrors, NamesAndMessages) {
    EXPECT_STREQ(parsers::errorCodeName(1001), "Unexpected Symbol");
    EXPECT_STREQ(parsers::errorCodeName(3003), "Attemped to access null Ptr field");
    EXPECT_STREQ(parsers::errorCodeName(12345), "Error");
    parsers::SourceLocation where{"f", 3, 4, 10, 1};
    parsers::SyntaxError syntax(where, "bad");
    EXPECT_EQ(syntax.message(), vorn::String("f (3,4): SyntaxError: bad"));
    parsers::ThrowingReporter thrower;
    try {
        thrower.report(parsers::Error{4001, where, "skipped"});
        ADD_FAILURE();
    } catch (const parsers::ReporterError& error) {
        EXPECT_EQ(error.message(), vorn::String("f (3,4): Ignored unexpected node: skipped"));
        EXPECT_EQ(error.error().code, 4001);
    }
}

TEST(ParsersDecode, Utf8DecodersReportBrokenSequences) {
    const std::string cut = "\xE2\x82";
    const char* position = cut.data();
    char32_t c = 7;
    EXPECT_FALSE(parsers::decodeUtf8(c, position, cut.data() + cut.size()));
    EXPECT_EQ(c, 7u);
    const std::string wrong = "\xE2x";
    position = wrong.data();
    EXPECT_FALSE(parsers::decodeUtf8(c, position, wrong.data() + wrong.size()));
    EXPECT_EQ(c, 0xFFFDu);
    position = cut.data();
    EXPECT_EQ(parsers::decodeUtf8(position, cut.data() + cut.size()), 0xFFFDu);
    EXPECT_EQ(parsers::utf8ToString("a\xF0\x9F\x98\x80"), vorn::String(u"a\uFFFD"));
}
