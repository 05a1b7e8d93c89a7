#include "vorn/gui/wx/shell/vorn_gui_wx_shelldroptarget.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn_gui_wx_shelltestsupport.h"

using namespace vorn;
using namespace vorn::gui::wx;
namespace fs = std::filesystem;

namespace {

class ShellDropTargetTest : public ::testing::Test {
protected:
    vorn::testing::ShellTestFolder folder_;
    const String a_ = folder_.write("src/a.txt", "alpha");
    const String target_ = folder_.makeFolder("dst");
};

}  // namespace

TEST_F(ShellDropTargetTest, EffectsByKeyState) {
    const ShellDropTarget folderTarget{ShellNode(target_)};
    const ShellDropTarget fileTarget{ShellNode(a_)};
    const ShellDropTarget ownParent{ShellNode(folder_.path("src"))};
    const String src = folder_.path("src");
    const struct {
        unsigned keys;
        DropEffect onFolder;
        DropEffect folderIntoItself;
    } cases[] = {
        {0, DropEffectCopy, DropEffectNone},
        {DropKeyControl, DropEffectCopy, DropEffectNone},
        {DropKeyShift, DropEffectMove, DropEffectNone},
        {DropKeyAlt, DropEffectLink, DropEffectLink},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderTarget.effectFor(c.keys, {a_}), c.onFolder) << c.keys;
        EXPECT_EQ(ownParent.effectFor(c.keys, {src}), c.folderIntoItself) << c.keys;
        EXPECT_EQ(fileTarget.effectFor(c.keys, {target_}), DropEffectNone) << c.keys;
        EXPECT_EQ(folderTarget.effectFor(c.keys, {}), DropEffectNone) << c.keys;
    }
}

TEST_F(ShellDropTargetTest, DropsCopyMoveOrLinkByKeyState) {
    ShellDropTarget target{ShellNode(target_)};
    ASSERT_FALSE(target.dropFiles({a_}, DropKeyAlt));
    EXPECT_EQ(fs::read_symlink(folder_ / "dst/a.txt"), folder_ / "src/a.txt");
    ASSERT_FALSE(target.dropFiles({a_}, DropKeyControl));
    EXPECT_EQ(folder_.read("dst/a (2).txt"), "alpha");
    ASSERT_FALSE(target.dropFiles({a_}, DropKeyShift));
    EXPECT_EQ(folder_.read("dst/a (3).txt"), "alpha");
    EXPECT_FALSE(folder_.exists("src/a.txt"));

    EXPECT_EQ(ShellDropTarget{ShellNode(a_)}.dropFiles({target_}, 0),
              std::make_error_code(std::errc::invalid_argument));
}

TEST_F(ShellDropTargetTest, PasteEffectsOfferCopyMoveAndLink) {
    const String src = folder_.path("src");
    EXPECT_EQ(pasteEffects(ShellNode(target_), {a_}), unsigned{DropEffectCopy | DropEffectMove | DropEffectLink});
    EXPECT_EQ(pasteEffects(ShellNode(src), {src}), unsigned{DropEffectLink});
    EXPECT_EQ(pasteEffects(ShellNode(target_), {}), 0U);
    EXPECT_EQ(pasteEffects(ShellNode(), {a_}), 0U);
}

TEST_F(ShellDropTargetTest, ADropWithoutKeysCopiesAndAFailedDropIsShown) {
    std::vector<MessageBoxRequest> boxes;
    const MessageBoxPresenterScope presenter([&boxes](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return wxID_OK;
    });
    ShellDropTarget target{ShellNode(target_)};
    wxArrayString files;
    files.Add(toWxString(a_));
    EXPECT_TRUE(target.OnDropFiles(0, 0, files));
    EXPECT_EQ(folder_.read("dst/a.txt"), "alpha");
    EXPECT_TRUE(folder_.exists("src/a.txt"));
    EXPECT_TRUE(boxes.empty());

    files.Add(toWxString(folder_.path("src/none.txt")));
    EXPECT_FALSE(target.OnDropFiles(0, 0, files));
    EXPECT_FALSE(folder_.exists("dst/a (2).txt"));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].message, "InvokeCommand failed. hr = 00000016");
    EXPECT_EQ(boxes[0].caption, "Message");
}
