#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "vorn/base/vorn_canporttype.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/model/vorn_modelsortmode.h"
#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_archivexml.h"
#include "vorn/xml/vorn_archivexmldoc.h"

using vorn::Archive;
using vorn::ArchiveXml;
using vorn::ArchiveXmlDoc;
using vorn::String;

namespace {

constexpr std::uint32_t save = Archive::FlagText;
constexpr std::uint32_t load = Archive::FlagText | Archive::FlagLoading;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    void serialize(Archive& a) {
        if (!a.isStructured()) {
            a.transfer(x).transfer(y);
            return;
        }
        a.attribute("x", x);
        a.attribute("y", y);
    }
    bool operator==(const Point&) const = default;
};

// A record with one field of every kind the archives carry.
struct Record {
    std::uint32_t id = 0;
    String title;
    String text;
    std::int32_t count = 0;
    double ratio = 0;
    bool flag = false;
    std::uint64_t big = 0;
    std::string utf8;
    std::vector<Point> points;
    std::list<String> tags;
    std::set<String> set;
    String code;

    void serialize(Archive& a) {
        if (!a.isStructured()) {
            a.transfer(id).transfer(title).transfer(text).transfer(count).transfer(ratio).transfer(flag);
            a.transfer(big).transfer(utf8).transfer(points).transfer(tags).transfer(code);
            return;
        }
        vorn::ArchiveXmlScope scope(a, "record");
        a.attribute("id", id);
        a.attribute("title", title);
        a.element("text", text);
        a.element("count", count);
        a.element("ratio", ratio);
        a.element("flag", flag);
        a.element("big", big);
        a.element("utf8", utf8);
        a.element("points", points);
        a.element("tags", tags);
        a.element("set", set);
        vorn::ArchiveXmlScope codeScope(a, "code");
        if (codeScope) {
            a.beginCData();
            a.transfer(code);
            a.endCData();
        }
    }
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* out) {
    *out << "{" << r.id << ", " << toUtf8(r.title) << ", " << toUtf8(r.text) << ", " << r.count << ", " << r.ratio
         << ", " << r.flag << ", " << r.big << ", " << r.utf8 << ", points " << r.points.size() << ", tags";
    for (const String& t : r.tags) {
        *out << " [" << toUtf8(t) << "]";
    }
    *out << ", set " << r.set.size() << ", " << toUtf8(r.code) << "}";
}

Record sample(bool withSet = true) {
    Record r;
    r.id = 4000000000u;
    r.title = String(u"  two  spaces, <tags> & \"quotes\" 'apos'  ");
    r.text = String(u"line one\nline two\r\n\ttabbed   runs  \u00e9\u20ac\U0001F600 ");
    r.count = -42;
    r.ratio = 0.1;
    r.flag = true;
    r.big = 18000000000000000000ull;
    r.utf8 =
        "gr\xC3\xBC\xC3\x9F"
        "e";
    r.points = {{1, 2}, {-3, 4}, {5, -6}};
    r.tags = {String("a"), String(" b "), String("")};
    if (withSet) {
        r.set = {String("y"), String("x")};
    }
    r.code = String("if (a[b[0]]>c) x = \"]]>\";\n  return;");
    return r;
}

std::string fileInTemp(const char* name) {
    return ::testing::TempDir() + name;
}

}  // namespace

TEST(Archive, BinaryScalarsTakeTheirWidths) {
    std::stringstream bytes;
    {
        Archive out(static_cast<std::ostream*>(&bytes), 0);
        bool b = true;
        char c = 'c';
        signed char sc = -5;
        unsigned char uc = 250;
        short s = -300;
        unsigned short us = 60000;
        int i = -70000;
        unsigned int ui = 4000000000u;
        long long ll = -5000000000ll;
        unsigned long long ull = 10000000000ull;
        long l = -7;
        unsigned long ul = 7;
        float f = 1.5f;
        double d = 2.25;
        long double ld = 3.5;
        out.transfer(b).transfer(c).transfer(sc).transfer(uc).transfer(s).transfer(us).transfer(i).transfer(ui);
        out.transfer(ll).transfer(ull).transfer(l).transfer(ul).transfer(f).transfer(d).transfer(ld);
    }
    EXPECT_EQ(bytes.str().size(), 1u + 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 2 * sizeof(long) + 4 + 8 + 8);
    Archive in(static_cast<std::istream*>(&bytes), Archive::FlagLoading);
    bool b = false;
    char c = 0;
    signed char sc = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    long long ll = 0;
    unsigned long long ull = 0;
    long l = 0;
    unsigned long ul = 0;
    float f = 0;
    double d = 0;
    long double ld = 0;
    in.transfer(b).transfer(c).transfer(sc).transfer(uc).transfer(s).transfer(us).transfer(i).transfer(ui);
    in.transfer(ll).transfer(ull).transfer(l).transfer(ul).transfer(f).transfer(d).transfer(ld);
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(sc, -5);
    EXPECT_EQ(uc, 250);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(us, 60000);
    EXPECT_EQ(i, -70000);
    EXPECT_EQ(ui, 4000000000u);
    EXPECT_EQ(ll, -5000000000ll);
    EXPECT_EQ(ull, 10000000000ull);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(ul, 7u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(ld, 3.5);
    EXPECT_THROW(in.transfer(i), vorn::ArchiveReadFailException);
}

TEST(Archive, CodePageStringsAndCorruptLengths) {
    std::stringstream bytes;
    {
        Archive out(0, 1);
        (void)out;
    }
    class CodePageArchive : public Archive {
    public:
        CodePageArchive(std::istream* in, std::ostream* out, std::uint32_t flags) : Archive(flags, 1) {
            setStreams(in, out);
        }
    };
    {
        CodePageArchive out(nullptr, &bytes, 0);
        String text(u"Gr\u00fc\u00dfe");
        out.transfer(text);
    }
    EXPECT_EQ(bytes.str(), std::string("\x05\x00\x00\x00\x47\x72\xFC\xDF\x65", 9));
    CodePageArchive in(&bytes, nullptr, Archive::FlagLoading);
    String text;
    in.transfer(text);
    EXPECT_EQ(text, String(u"Gr\u00fc\u00dfe"));
    std::stringstream corrupt(std::string("\xFF\xFF\xFF\x7F", 4));
    CodePageArchive bad(&corrupt, nullptr, Archive::FlagLoading);
    EXPECT_THROW(bad.transfer(text), vorn::ArchiveException);
    Archive noStream(Archive::FlagLoading, 0);
    EXPECT_THROW(noStream.transfer(text), vorn::ArchiveException);
}

TEST(Archive, RecordRoundTripsThroughBinary) {
    std::stringstream bytes;
    Record saved = sample(false);
    {
        Archive out(static_cast<std::ostream*>(&bytes), 0);
        saved.serialize(out);
    }
    Record loaded;
    Archive in(static_cast<std::istream*>(&bytes), Archive::FlagLoading);
    loaded.serialize(in);
    EXPECT_EQ(loaded, saved);
    std::set<String> set;
    EXPECT_THROW(in.transfer(set), vorn::InternalException);
}

TEST(Archive, NarrowStringsCountTheBytesWritten) {
    // A character outside the page's range is one "?", a surrogate pair included.
    std::stringstream bytes;
    {
        Archive out(static_cast<std::ostream*>(&bytes), 0);
        out.setWideStrings(false);
        String text(u"a\U0001F600b\u00e9");
        out.transfer(text);
        String after(u"next");
        out.transfer(after);
    }
    Archive in(static_cast<std::istream*>(&bytes), Archive::FlagLoading);
    String text;
    String after;
    in.transfer(text);
    in.transfer(after);
    EXPECT_EQ(text, String(u"a?b\u00e9"));
    EXPECT_EQ(after, String(u"next"));
}

TEST(Archive, ByteOrderMarks) {
    const std::pair<std::string, std::pair<int, int>> cases[] = {
        {std::string("\xFF\xFE\x00\x00", 4), {12000, 4}},
        {std::string("\xFF\xFE\x41\x00", 4), {1200, 2}},
        {std::string("\x3C\x3F", 2), {28591, 0}},
        {std::string("\xEF\xBB\xBFx", 4), {65001, 3}},
        {std::string("\x00\x00\xFE\xFF", 4), {12001, 4}},
        {std::string("\xFE\xFF", 2), {1201, 2}},
        {std::string(), {28591, 0}},
    };
    for (const auto& [data, expected] : cases) {
        std::istringstream stream(data);
        EXPECT_EQ(Archive::readByteOrderMark(stream), expected.first);
        EXPECT_EQ(static_cast<int>(stream.tellg()), expected.second);
        vorn::TConstMemRefStream bytes(data.data(), static_cast<std::int64_t>(data.size()));
        EXPECT_EQ(Archive::readByteOrderMark(bytes), expected.first);
        EXPECT_EQ(bytes.position(), expected.second);
    }
    std::istringstream moved("abcdefg");
    moved.seekg(5);
    EXPECT_THROW(Archive::readByteOrderMark(moved), vorn::ArchiveException);
    EXPECT_EQ(moved.tellg(), 5);
    vorn::TConstMemRefStream movedBytes("abcdefg", 7);
    movedBytes.seek(5, vorn::TStream::Begin);
    EXPECT_THROW(Archive::readByteOrderMark(movedBytes), vorn::ArchiveException);
    EXPECT_EQ(movedBytes.position(), 5);
}

TEST(Archive, UnstructuredArchivesStayBalanced) {
    Archive archive(0, 0);
    EXPECT_TRUE(archive.hasElement("x"));
    EXPECT_TRUE(archive.hasAttribute("x"));
    EXPECT_FALSE(archive.enterElement("x"));
    int value = 5;
    EXPECT_FALSE(archive.element("x", value));
    EXPECT_EQ(value, 5);
}

TEST(Archive, WarningsReachEveryConnectionAndCopiesKeepTheirOwnSignal) {
    Archive archive(0, 0);
    archive.warning("nobody listens");
    std::vector<String> first;
    std::vector<String> second;
    archive.warningSignal().connect([&first](const String& text) { first.push_back(text); });
    Archive copy(archive);
    archive.warningSignal().connect([&second](const String& text) { second.push_back(text); });
    archive.warning("careful");
    copy.warning("from the copy");
    EXPECT_EQ(first, (std::vector<String>{"careful", "from the copy"}));
    EXPECT_EQ(second, (std::vector<String>{"careful"}));
}

struct TextCase {
    const char* text;
    std::uint32_t value32;
    bool ok;
};

// Both XML archives read integer and bool texts by the same rules.
template <class A>
class ArchiveNumberText : public testing::Test {};
using TextArchives = testing::Types<ArchiveXml, ArchiveXmlDoc>;
TYPED_TEST_SUITE(ArchiveNumberText, TextArchives);

TYPED_TEST(ArchiveNumberText, ReadsNumberPrefixes) {
    const TextCase cases[] = {
        {"0x1F", 31, true},
        {"$1F", 31, true},
        {"1Fh", 31, true},
        {"0X1f", 31, true},
        {"b101", 5, true},
        {"B101", 5, true},
        {"0b101", 5, true},
        {"101", 101, true},
        {"12abc", 12, true},
        {"1FH", 1, true},
        {"b101 1", 5, true},
        {"", 0, true},
        {"abc", 7, false},
        {"0b102", 7, false},
        {"b2", 7, false},
        {"-5", 4294967291u, true},
        {"b1111111111111111111111111111111100000000", 0xFFFFFFFFu, true},
    };
    for (const TextCase& c : cases) {
        TypeParam archive(load);
        archive.fromString(String("<v>") + c.text + "</v>");
        std::uint32_t value = 7;
        if (c.ok) {
            EXPECT_TRUE(archive.element("v", value)) << c.text;
            EXPECT_EQ(value, c.value32) << c.text;
        } else {
            EXPECT_THROW(archive.element("v", value), vorn::BadStringConversion) << c.text;
            EXPECT_EQ(value, 7u) << c.text;
        }
    }
    TypeParam archive(load);
    archive.fromString("<r><a>65537</a><b>300</b><c>abc</c><d></d></r>");
    ASSERT_TRUE(archive.enterElement("r"));
    std::uint16_t a = 0;
    std::uint8_t b = 0;
    short c = 0;
    bool d = false;
    archive.element("a", a);
    archive.element("b", b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 44);
    try {
        archive.element("c", c);
        ADD_FAILURE();
    } catch (const vorn::BadStringConversion& error) {
        EXPECT_EQ(error.message(), String("Unknown base (0) for conversion of \"\""));
    }
    EXPECT_TRUE(archive.element("d", d));
    EXPECT_FALSE(d);
    archive.leaveElement();
}

TYPED_TEST(ArchiveNumberText, ReadsBoolWords) {
    struct Case {
        const char* text;
        bool value;
        bool ok;
    };
    const Case cases[] = {
        {"1", true, true},      {"0", false, true}, {"true", true, true}, {"False", false, true}, {"yes", true, true},
        {"NO", false, true},    {"t", true, true},  {"n", false, true},   {" y ", true, true},    {"2", true, true},
        {"maybe", true, false}, {"", false, true},  {"x1", true, false},
    };
    for (const Case& c : cases) {
        TypeParam archive(load);
        archive.fromString(String("<v>") + c.text + "</v>");
        bool value = true;
        if (c.ok) {
            EXPECT_TRUE(archive.element("v", value)) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_THROW(archive.element("v", value), vorn::BadStringConversion) << c.text;
            EXPECT_TRUE(value) << c.text;
        }
    }
}

TEST(ArchiveXmlDoc, TypedValuesAreFormattedAndParsed) {
    ArchiveXmlDoc out(save);
    double tenth = 0.1;
    double hundred = 100.0;
    double tiny = 1e-20;
    float half = 2.5f;
    out.element("a", tenth);
    out.element("b", hundred);
    out.element("c", tiny);
    out.element("d", half);
    EXPECT_EQ(out.toString(), String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                                     "<a>0.1</a>\n<b>100</b>\n<c>0</c>\n<d>2.5</d>\n"));
    ArchiveXmlDoc in(load);
    in.fromString("<r><yes>yes</yes><mixed>12abc</mixed><word>abc</word><hex>0x1F</hex><neg>-5</neg></r>");
    ASSERT_TRUE(in.enterElement("r"));
    bool flag = false;
    in.element("yes", flag);
    EXPECT_TRUE(flag);
    int mixed = 0;
    int word = 9;
    int hex = 0;
    unsigned int negative = 0;
    in.element("mixed", mixed);
    EXPECT_THROW(in.element("word", word), vorn::BadStringConversion);
    in.element("hex", hex);
    in.element("neg", negative);
    EXPECT_EQ(mixed, 12);
    EXPECT_EQ(word, 9);
    EXPECT_EQ(hex, 31);
    EXPECT_EQ(negative, 4294967291u);
    in.leaveElement();
}

TEST(ArchiveXmlDoc, SignedAndWideIntegersKeepTheirBitPattern) {
    ArchiveXmlDoc in(load);
    in.fromString("<r><a>4294967295</a><b>-5</b><c>18446744073709551615</c><d>$FFFFFFFFFFFFFFFE</d></r>");
    ASSERT_TRUE(in.enterElement("r"));
    std::int32_t a = 0;
    std::int8_t b = 0;
    std::int64_t c = 0;
    std::uint64_t d = 0;
    in.element("a", a);
    in.element("b", b);
    in.element("c", c);
    in.element("d", d);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -5);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(d, 0xFFFFFFFFFFFFFFFEu);
    in.leaveElement();
}

TEST(ArchiveXmlDoc, ReadsFloatingTexts) {
    struct Case {
        const char* text;
        double value;
        bool ok;
    };
    const Case cases[] = {
        {"2.5", 2.5, true}, {"+1e3", 1000, true}, {" -0.25", -0.25, true}, {"12abc", 12, true},
        {"", 0, true},      {"abc", 9, false},    {"$1F", 9, false},       {".", 9, false},
    };
    for (const Case& c : cases) {
        ArchiveXmlDoc in(load);
        in.fromString(String("<v>") + c.text + "</v>");
        double value = 9;
        if (c.ok) {
            EXPECT_TRUE(in.element("v", value)) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_THROW(in.element("v", value), vorn::BadStringConversion) << c.text;
            EXPECT_EQ(value, 9) << c.text;
        }
    }
    ArchiveXmlDoc in(load);
    in.fromString("<v>nan</v>");
    float value = 0;
    in.element("v", value);
    EXPECT_TRUE(std::isnan(value));
}

TEST(ArchiveXmlDoc, ScalarsInsideAMissingElementKeepTheirValue) {
    ArchiveXmlDoc in(load);
    in.fromString("<r/>");
    ASSERT_TRUE(in.enterElement("r"));
    EXPECT_FALSE(in.enterElement("missing"));
    int number = 4;
    double real = 1.5;
    bool flag = true;
    in.transfer(number).transfer(real).transfer(flag);
    in.leaveElement();
    in.leaveElement();
    EXPECT_EQ(number, 4);
    EXPECT_EQ(real, 1.5);
    EXPECT_TRUE(flag);
}

TEST(ArchiveXmlDoc, RefusesBrokenComments) {
    ArchiveXmlDoc out(save);
    try {
        out.writeComment("a--b");
        ADD_FAILURE();
    } catch (const vorn::ArchiveException& error) {
        EXPECT_EQ(error.message(), String("Invalid comment: \"a--b\""));
    }
    EXPECT_THROW(out.writeComment("-a"), vorn::ArchiveException);
    out.writeComment("fine");
    EXPECT_NE(toUtf8(out.toString()).find("<!--fine-->"), std::string::npos);
}

template <class A>
void checkNavigation() {
    A out(save);
    for (int i = 1; i <= 3; ++i) {
        vorn::ArchiveXmlScope item(out, "item");
        out.transfer(i);
    }
    String text;
    if constexpr (std::is_same_v<A, ArchiveXmlDoc>) {
        text = out.toString();
    } else {
        out.toString(text, false);
    }
    A in(load);
    in.fromString("<root>" + text.mid(text.str().find(u"<item")) + "</root>");
    ASSERT_TRUE(in.enterElement("root"));
    {
        vorn::ArchiveXmlChildIterator items(in, "item");
        std::vector<int> values;
        while (items.next()) {
            int v = 0;
            in.transfer(v);
            values.push_back(v);
        }
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(items.next());
    }
    EXPECT_FALSE(in.enterElement("missing"));
    EXPECT_FALSE(in.enterElement("x"));
    int value = 4;
    in.transfer(value);
    in.leaveElement();
    in.leaveElement();
    EXPECT_EQ(in.elementName(), String("root"));
    ASSERT_TRUE(in.enterFirstChild());
    EXPECT_EQ(in.elementName(), String("item"));
    EXPECT_TRUE(in.nextSibling());
    EXPECT_TRUE(in.nextSibling());
    EXPECT_FALSE(in.nextSibling());
    in.leaveElement();
    EXPECT_EQ(in.elementName(), String("root"));
}

TEST(ArchiveXmlDoc, NavigatesAndBalancesMissingElements) {
    checkNavigation<ArchiveXmlDoc>();
}
TEST(ArchiveXml, NavigatesAndBalancesMissingElements) {
    checkNavigation<ArchiveXml>();
}

TEST(ArchiveXmlDoc, RecordRoundTripsThroughTextAndFile) {
    Record saved = sample();
    const String path = String::fromUtf8(fileInTemp("archive_xmldoc.xml"));
    String text;
    {
        ArchiveXmlDoc out(path, save);
        saved.serialize(out);
        text = out.toString();
    }
    Record fromText;
    ArchiveXmlDoc inText(load);
    inText.fromString(text);
    fromText.serialize(inText);
    EXPECT_EQ(fromText, saved) << toUtf8(text);
    Record fromFile;
    ArchiveXmlDoc inFile(path, load);
    fromFile.serialize(inFile);
    EXPECT_EQ(fromFile, saved);
    std::ifstream file(toUtf8(path));
    std::string first;
    std::string second;
    std::getline(file, first);
    std::getline(file, second);
    EXPECT_EQ(first, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");
    EXPECT_EQ(second.substr(0, 8), "<record ");
}

TEST(ArchiveXml, RecordRoundTripsThroughTextAndFile) {
    Record saved = sample();
    const String path = String::fromUtf8(fileInTemp("archive_xml.xml"));
    String text;
    {
        ArchiveXml out(path, save | Archive::FlagWriteFile);
        saved.serialize(out);
        out.toString(text, true);
    }
    Record fromText;
    ArchiveXml inText(load);
    inText.fromString(text);
    fromText.serialize(inText);
    EXPECT_EQ(fromText, saved) << toUtf8(text);
    Record fromFile;
    ArchiveXml inFile(path, load);
    fromFile.serialize(inFile);
    EXPECT_EQ(fromFile, saved);
}

TEST(ArchiveXml, ReadOnlyDestinationFailsAtConstruction) {
    const std::string folder = fileInTemp("archive_readonly");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.xml";
    std::ofstream(path) << "<old/>";
    ::chmod(path.c_str(), 0444);
    if (::access(path.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore file modes";
    }
    EXPECT_THROW(ArchiveXml(String::fromUtf8(path), save | Archive::FlagWriteFile), vorn::ArchiveInvalidFileException);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    ::chmod(path.c_str(), 0644);
}

// Holds the size limit of written files low while it lives, so that a save
// fails part way whatever the rights of the test run.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

std::string contentOf(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(ArchiveXmlDoc, FailedSaveKeepsTheOldFile) {
    const std::string folder = fileInTemp("archive_failed_save");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.xml";
    std::ofstream(path) << "<old/>";
    String big(std::u16string(200000, u'x'));
    {
        ArchiveXmlDoc out(String::fromUtf8(path), save);
        out.element("new", big);
        FileSizeLimit limit(4096);
        EXPECT_THROW(out.save(), vorn::Exception);
    }
    String warned;
    {
        FileSizeLimit limit(4096);
        ArchiveXml out(String::fromUtf8(path), save | Archive::FlagWriteFile);
        out.warningSignal().connect([&warned](const String& text) { warned = text; });
        out.element("new", big);
    }
    EXPECT_EQ(warned, "Failed to write to \"" + String::fromUtf8(path) + "\")");
    EXPECT_EQ(contentOf(path), "<old/>");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(ArchiveXml, ReadErrorsNameTheFile) {
    const std::string path = fileInTemp("archive_utf32.xml");
    std::ofstream(path, std::ios::binary) << std::string("\xFF\xFE\x00\x00<\x00\x00\x00", 8);
    try {
        ArchiveXml in(String::fromUtf8(path), load);
        FAIL() << "an unhandled encoding must not load";
    } catch (const vorn::ArchiveException& error) {
        EXPECT_EQ(error.message(), "Unhandled codepage\n" + String::fromUtf8(path));
    }
}

TEST(ArchiveXml, UnwritableDestinationFailsAtConstruction) {
    EXPECT_THROW(ArchiveXml(String("/nonexistent/folder/settings.xml"), save | Archive::FlagWriteFile),
                 vorn::ArchiveInvalidFileException);
}

TEST(ArchiveXmlDoc, CorruptFilesReportWhere) {
    const std::string path = fileInTemp("archive_corrupt.xml");
    std::ofstream(path) << "<a>\n<b></a>";
    try {
        ArchiveXmlDoc in(String::fromUtf8(path), load);
        ADD_FAILURE();
    } catch (const vorn::ArchiveCorruptedException& error) {
        EXPECT_EQ(error.message(), "Corrupted XML Archive:\n\n\"" + String::fromUtf8(path) +
                                       "\"\n\nEnd tag does not match start tag (a)\n\nline: 2, col: 6");
    }
    EXPECT_THROW(ArchiveXmlDoc(String("/nonexistent/a.xml"), load), vorn::ArchiveInvalidFileException);
    EXPECT_THROW(ArchiveXml(String::fromUtf8(path), load), vorn::ArchiveException);
}

TEST(ArchiveXmlDoc, VectorsUseLengthAndItems) {
    ArchiveXmlDoc in(load);
    in.fromString("<p length=\"5\"><item x=\"1\" y=\"2\"/><other/><item x=\"3\"/></p><q><item x=\"9\"/></q><e/>");
    std::vector<Point> points;
    in.element("p", points);
    EXPECT_EQ(points, (std::vector<Point>{{1, 2}, {3, 0}}));
    in.element("q", points);
    EXPECT_EQ(points.size(), 1u);
    in.element("e", points);
    EXPECT_TRUE(points.empty());
    ArchiveXmlDoc out(save);
    std::vector<Point> none;
    out.element("e", none);
    std::vector<Point> three{{1, 1}, {2, 2}, {3, 3}};
    out.element("p", three);
    const std::string text = toUtf8(out.toString());
    EXPECT_NE(text.find("<e/>"), std::string::npos);
    EXPECT_NE(text.find("<p length=\"3\">\n<item x=\"1\" y=\"1\"/>"), std::string::npos);
}

TEST(ArchiveXmlDoc, EnumerationsTravelByName) {
    const auto& names = vorn::EnumNameTable<vorn::ModelSortMode>::instance();
    vorn::ModelSortMode mode = vorn::ModelSortMode::None;
    ArchiveXmlDoc in(load);
    in.fromString("<a sortmode=\"descending\"/><b sortmode=\"Sideways\"/><c/>");
    ASSERT_TRUE(in.enterElement("a"));
    EXPECT_TRUE(in.attributeByName("sortmode", mode, names));
    EXPECT_EQ(mode, vorn::ModelSortMode::Descending);
    in.leaveElement();
    ASSERT_TRUE(in.enterElement("b"));
    in.attributeByName("sortmode", mode, names);
    EXPECT_EQ(mode, vorn::ModelSortMode::None);
    in.leaveElement();
    mode = vorn::ModelSortMode::Ascending;
    ASSERT_TRUE(in.enterElement("c"));
    EXPECT_FALSE(in.attributeByName("sortmode", mode, names));
    EXPECT_EQ(mode, vorn::ModelSortMode::Ascending);
    in.leaveElement();

    ArchiveXmlDoc out(save);
    auto unnamed = static_cast<vorn::ModelSortMode>(7);
    out.enterElement("a");
    out.attributeByName("sortmode", unnamed, names);
    out.leaveElement();
    EXPECT_NE(toUtf8(out.toString()).find("<a sortmode=\"\"/>"), std::string::npos);

    std::stringstream bytes;
    Archive binary(static_cast<std::ostream*>(&bytes), 0);
    mode = vorn::ModelSortMode::Descending;
    binary.transferEnumByName(mode, names);
    EXPECT_EQ(bytes.str(), std::string("\x02\x00\x00\x00", 4));
}

TEST(ArchiveMemento, XmlDocReplaysIntoXmlArchive) {
    ArchiveXmlDoc source(load);
    source.fromString("<root><e b=\"2\" a=\"1\"><![CDATA[x]]></e></root>");
    ASSERT_TRUE(source.enterElement("root"));
    ASSERT_TRUE(source.enterElement("e"));
    vorn::ArchiveMementoPtr memento = source.createMemento();
    ArchiveXml target(save);
    ASSERT_TRUE(target.enterElement("copy"));
    memento->replay(target);
    target.leaveElement();
    String text;
    target.toString(text, false);
    EXPECT_EQ(text, String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"
                           "<copy b=\"2\" a=\"1\"><![CDATA[x]]></copy>"));
    ArchiveXmlDoc same(save);
    ASSERT_TRUE(same.enterElement("copy"));
    memento->replay(same);
    same.leaveElement();
    EXPECT_NE(toUtf8(same.toString()).find("<copy b=\"2\" a=\"1\">"), std::string::npos);
}

TEST(ArchiveMemento, HoldsTheSharedDocumentAfterTheArchiveIsGone) {
    vorn::ArchiveMementoPtr memento;
    {
        ArchiveXml source(load);
        source.fromString("<root><a>7</a></root>");
        ASSERT_TRUE(source.enterElement("root"));
        ASSERT_TRUE(source.enterElement("a"));
        memento = source.createMemento();
        EXPECT_EQ(memento->refCount(), 1);
        EXPECT_EQ(source.document()->refCount(), 2);
    }
    int value = 0;
    memento->transfer(value);
    EXPECT_EQ(value, 7);
    const vorn::ArchiveMementoPtr copy = memento->clone();
    memento.reset();
    EXPECT_NE(toUtf8(copy->toString()).find("<a>7</a>"), std::string::npos);
}

TEST(ArchiveMemento, XmlMementoKeepsItsPosition) {
    ArchiveXml source(load);
    source.fromString("<root><a>1</a><a>2</a></root>");
    ASSERT_TRUE(source.enterElement("root"));
    ASSERT_TRUE(source.enterElement("a"));
    vorn::ArchiveMementoPtr memento = source.createMemento();
    vorn::ArchiveMementoPtr copy = memento->clone();
    memento->leaveElement();
    ASSERT_TRUE(memento->enterElement("a"));
    int first = 0;
    int second = 0;
    copy->transfer(first);
    memento->transfer(second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ArchiveXml target(save);
    copy->replay(target);
    String text;
    target.toString(text, false);
    EXPECT_NE(toUtf8(text).find("<a>1</a>"), std::string::npos);

    ArchiveXml missing(load);
    missing.fromString("<root/>");
    EXPECT_FALSE(missing.enterElement("gone"));
    vorn::ArchiveMementoPtr nothing = missing.createMemento();
    ArchiveXml empty(save);
    nothing->replay(empty);
    empty.toString(text, false);
    EXPECT_EQ(text, String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"));
}

TEST(ArchiveXml, ReadsStreamsByTheirByteOrderMark) {
    const std::u16string text = u"<r><v>gr\u00fc\u00df</v></r>";
    std::string utf16("\xFF\xFE", 2);
    for (const char16_t unit : text) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    const std::string utf8 = "\xEF\xBB\xBF<r><v>gr\xC3\xBC\xC3\x9F</v></r>";
    for (const std::string& bytes : {utf16, utf8, std::string("<r><v>gr\xC3\xBC\xC3\x9F</v></r>")}) {
        std::istringstream stream(bytes);
        ArchiveXml in(static_cast<std::istream*>(&stream), load);
        ASSERT_TRUE(in.enterElement("r"));
        String value;
        EXPECT_TRUE(in.element("v", value));
        EXPECT_EQ(value, String(u"gr\u00fc\u00df"));
        in.leaveElement();
    }
    std::ostringstream out;
    {
        ArchiveXml saving(static_cast<std::ostream*>(&out), save);
        String value(u"\u00e9");
        saving.element("v", value);
    }
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<v>&eacute;</v>\n");
}

TEST(ArchiveXmlDoc, ReadsBase64FromElementsAndAttributes) {
    ArchiveXmlDoc in(load);
    in.fromString("<data>aGVsbG8=</data><icon bits=\"AAEC/w==\"/><empty/><bad>aGV*</bad>");
    vorn::TStdStringStream bytes;
    ASSERT_TRUE(in.enterElement("data"));
    in.readBinary(bytes);
    in.leaveElement();
    EXPECT_EQ(bytes.string(), "hello");
    ASSERT_TRUE(in.enterElement("icon"));
    ASSERT_TRUE(in.enterAttribute("bits"));
    in.readBinary(bytes);
    in.leaveAttribute();
    in.leaveElement();
    EXPECT_EQ(bytes.string(), std::string("hello\x00\x01\x02\xFF", 9));
    ASSERT_TRUE(in.enterElement("empty"));
    in.readBinary(bytes);
    in.leaveElement();
    EXPECT_EQ(bytes.size(), 9);
    ASSERT_TRUE(in.enterElement("bad"));
    EXPECT_THROW(in.readBinary(bytes), vorn::Exception);
    in.leaveElement();
}

TEST(ArchiveXmlDoc, CanPortTypesTravelByName) {
    const auto& table = vorn::EnumNameTable<vorn::CanPortType>::instance();
    ArchiveXmlDoc out(save);
    vorn::CanPortType type = vorn::CanPortType::Pcan;
    out.enterElement("port");
    out.attributeByName("type", type, table);
    out.leaveElement();
    EXPECT_NE(toUtf8(out.toString()).find("<port type=\"PCAN\"/>"), std::string::npos);
    ArchiveXmlDoc in(load);
    in.fromString("<port type=\"vectorcan\"/><port type=\"Bogus\"/>");
    for (const vorn::CanPortType expected : {vorn::CanPortType::VectorCan, vorn::CanPortType::None}) {
        ASSERT_TRUE(in.enterElement("port"));
        in.attributeByName("type", type, table);
        EXPECT_EQ(type, expected);
        in.leaveElement();
    }
}
