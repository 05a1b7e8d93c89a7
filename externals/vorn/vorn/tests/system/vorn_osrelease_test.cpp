#include "vorn/system/vorn_osrelease.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vorn;
namespace fs = std::filesystem;

TEST(OsRelease, FieldsAreReadAsTheShellWould) {
    struct Case {
        const char* text;
        OsRelease expected;
    };
    const Case cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
         "VERSION=\"12 (bookworm)\"\nID=debian\n",
         {"Debian GNU/Linux", "12", "Debian GNU/Linux 12 (bookworm)"}},
        {"NAME=Bare\r\nVERSION_ID='single \"quoted\" \\n'\r\n", {"Bare", "single \"quoted\" \\n", ""}},
        {"PRETTY_NAME=\"say \\\"hi\\\" \\\\ \\$HOME \\`x\\` \\n\"", {"", "", "say \"hi\" \\ $HOME `x` \\n"}},
        {"# NAME=Comment\n\n   NAME=Indented   \nVERSION_ID\nVERSION_ID=\"open\nNAME=Later", {"Later", "", ""}},
        {"NAME=\"trailing\" text\nNAME=\"K\xc3\xa9st\xc3\xa4l \xe2\x82\xac\"", {u"K\u00e9st\u00e4l \u20ac", "", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseOsRelease(c.text), c.expected) << c.text;
    }
}

TEST(OsRelease, FilesAreReadUpToTheirLimit) {
    const fs::path file = fs::temp_directory_path() / "os-release";
    const std::string record = "NAME=Limit\n";
    {
        std::ofstream out(file, std::ios::binary);
        out << record << std::string(maxOsReleaseSize - record.size(), '\n');
    }
    EXPECT_EQ(readOsRelease(String::fromUtf8(file.string())).name, "Limit");
    std::ofstream(file, std::ios::binary | std::ios::app) << '\n';
    EXPECT_EQ(readOsRelease(String::fromUtf8(file.string())), OsRelease{});
    EXPECT_EQ(readOsRelease("/nonexistent/os-release"), OsRelease{});
    fs::remove(file);
}
