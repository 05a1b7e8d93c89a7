#include "vorn/gui/wx/shell/vorn_gui_wx_shellclipboard.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn_gui_wx_shelltestsupport.h"

using namespace vorn;
using namespace vorn::gui::wx;

TEST(ShellClipboardText, PathsSurviveTheDesktopsCopiedFilesForm) {
    const ClipboardFiles files{
        {"/tmp/plain.txt", "/tmp/with space/100%#?;.txt", String(u"/tmp/gr\u00fc\u00dfe/\u6587")}, true};
    const std::string text = formatCopiedFiles(files);
    EXPECT_EQ(text.substr(0, text.find('\n')), "cut");
    EXPECT_NE(text.find("file:///tmp/with%20space/100%25%23%3F%3B.txt"), std::string::npos);
    const ClipboardFiles back = parseCopiedFiles(text);
    EXPECT_TRUE(back.cut);
    EXPECT_EQ(back.files, files.files);
    EXPECT_FALSE(parseCopiedFiles(formatCopiedFiles({files.files, false})).cut);
}

TEST(ShellClipboardText, ForeignLinesAreSkipped) {
    const ClipboardFiles files =
        parseCopiedFiles("copy\r\nfile:///a/b.txt\r\nhttp://host/x\r\n\r\nnot a url\nfile:///c%20d\nfile:///e%2Ff\n");
    EXPECT_FALSE(files.cut);
    // An encoded '/' would smuggle a separator into a name: not a path.
    EXPECT_EQ(files.files, (std::vector<String>{"/a/b.txt", "/c d"}));
    EXPECT_TRUE(parseCopiedFiles("").files.empty());
    EXPECT_FALSE(parseCopiedFiles("move\nfile:///a").cut);
}

namespace {

class ShellClipboard : public ::testing::Test {
protected:
    void TearDown() override { clearClipboard(); }

    const vorn::testing::ClipboardLock lock_;
    const vorn::testing::ShellTestFolder folder_;
};

}  // namespace

TEST_F(ShellClipboard, FilesGoThroughTheSystemClipboard) {
    const ClipboardFiles files{{folder_.write("a b.txt", "a"), folder_.write("c.txt", "c")}, true};
    ASSERT_TRUE(writeClipboardFiles(files));
    ClipboardFiles back = readClipboardFiles();
    EXPECT_TRUE(back.cut);
    EXPECT_EQ(back.files, files.files);

    ASSERT_TRUE(writeClipboardFiles({files.files, false}));
    EXPECT_FALSE(readClipboardFiles().cut);

    clearClipboard();
    EXPECT_TRUE(readClipboardFiles().files.empty());
}

TEST_F(ShellClipboard, APlainFileListIsACopy) {
    const String file = folder_.write("plain.txt", "p");
    {
        const wxClipboardLocker lock;
        auto* data = new wxFileDataObject;
        data->AddFile(toWxString(file));
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    }
    const ClipboardFiles back = readClipboardFiles();
    EXPECT_FALSE(back.cut);
    EXPECT_EQ(back.files, std::vector<String>{file});
}
