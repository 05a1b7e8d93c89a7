#include "vorn/gui/wx/shell/vorn_gui_wx_shellmenus.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vorn/gui/wx/core/vorn_gui_wx_messagebox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellclipboard.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_shellfailure.h"
#include "vorn/gui/wx/shell/vorn_gui_wx_templatesmenu.h"
#include "vorn_gui_wx_shelltestsupport.h"

using namespace vorn;
using namespace vorn::gui::wx;
namespace fs = std::filesystem;

namespace {

// A folder with files to paste, a folder to paste into and a Templates
// folder the desktop's user dirs point at; every message box is recorded.
class ShellMenusTest : public ::testing::Test {
protected:
    ShellMenusTest()
        : presenter_([this](const MessageBoxRequest& request) {
              boxes_.push_back(request);
              return wxID_OK;
          }) {}

    void SetUp() override {
        a_ = folder_.write("src/a.txt", "alpha");
        b_ = folder_.write("src/b.txt", "beta");
        target_ = folder_.makeFolder("dst");
        userDirs_ = fs::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs";
        std::ofstream(userDirs_) << "XDG_TEMPLATES_DIR=\"" << toUtf8(folder_.makeFolder("templates")) << "\"\n";
    }
    void TearDown() override {
        clearClipboard();
        fs::remove(userDirs_);
    }

    // The ids of the menu's entries, 0 for a separator and -1 for a sub-menu.
    static std::vector<int> ids(const wxMenu& menu) {
        std::vector<int> result;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            result.push_back(item->IsSeparator() ? 0 : item->IsSubMenu() ? -1 : item->GetId());
        }
        return result;
    }

    const vorn::testing::ClipboardLock lock_;
    vorn::testing::ShellTestFolder folder_;
    String a_, b_, target_;
    fs::path userDirs_;
    std::vector<MessageBoxRequest> boxes_;
    MessageBoxPresenterScope presenter_;
};

}  // namespace

TEST_F(ShellMenusTest, PasteEntriesFollowWhatTheClipboardOffers) {
    const struct {
        const char* name;
        std::vector<String> clipboard;
        bool paste;
        bool pasteShortcut;
    } cases[] = {
        {"nothing", {}, false, false},
        {"two files", {a_, b_}, true, true},
        {"a missing file", {a_, folder_.path("src/none.txt")}, false, false},
        {"the folder itself", {target_}, false, true},
    };
    for (const auto& c : cases) {
        if (c.clipboard.empty()) {
            clearClipboard();
        } else {
            ASSERT_TRUE(writeClipboardFiles({c.clipboard, false}));
        }
        FolderBackgroundMenu menu{ShellNode(target_)};
        EXPECT_EQ(ids(menu.menu()),
                  (std::vector<int>{FolderBackgroundMenu::pasteId, FolderBackgroundMenu::pasteShortcutId}))
            << c.name;
        EXPECT_EQ(menu.menu().IsEnabled(FolderBackgroundMenu::pasteId), c.paste) << c.name;
        EXPECT_EQ(menu.menu().IsEnabled(FolderBackgroundMenu::pasteShortcutId), c.pasteShortcut) << c.name;
    }
    EXPECT_EQ(FolderBackgroundMenu::pasteId, 30003);
    EXPECT_EQ(FolderBackgroundMenu::pasteShortcutId, 30004);
}

TEST_F(ShellMenusTest, PasteCopiesOrMovesAsTheFilesWereCopiedOrCut) {
    ASSERT_TRUE(writeClipboardFiles({{a_, b_}, false}));
    FolderBackgroundMenu{ShellNode(target_)}.invoke(FolderBackgroundMenu::pasteId);
    EXPECT_EQ(folder_.read("dst/a.txt"), "alpha");
    EXPECT_EQ(folder_.read("dst/b.txt"), "beta");
    EXPECT_TRUE(folder_.exists("src/a.txt"));
    EXPECT_EQ(readClipboardFiles().files.size(), 2U);

    const String moved = folder_.makeFolder("moved");
    ASSERT_TRUE(writeClipboardFiles({{a_, b_}, true}));
    FolderBackgroundMenu{ShellNode(moved)}.invoke(FolderBackgroundMenu::pasteId);
    EXPECT_EQ(folder_.read("moved/a.txt"), "alpha");
    EXPECT_FALSE(folder_.exists("src/a.txt"));
    EXPECT_FALSE(folder_.exists("src/b.txt"));
    EXPECT_TRUE(readClipboardFiles().files.empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShellMenusTest, PasteShortcutLinks) {
    ASSERT_TRUE(writeClipboardFiles({{a_}, true}));
    FolderBackgroundMenu{ShellNode(target_)}.invoke(FolderBackgroundMenu::pasteShortcutId);
    EXPECT_EQ(fs::read_symlink(folder_ / "dst/a.txt"), folder_ / "src/a.txt");
    EXPECT_TRUE(folder_.exists("src/a.txt"));
}

TEST_F(ShellMenusTest, NewMenuCopiesATemplateUnderAFreeName) {
    folder_.write("templates/Empty Document.txt", "empty");
    folder_.write("templates/R&D Sheet.ods", "sheet");
    folder_.write("templates/.hidden", "x");
    folder_.write("dst/Empty Document.txt", "mine");

    FolderBackgroundMenu menu{ShellNode(target_)};
    ASSERT_EQ(ids(menu.menu()),
              (std::vector<int>{FolderBackgroundMenu::pasteId, FolderBackgroundMenu::pasteShortcutId, 0, -1}));
    const wxMenu* newMenu = menu.menu().FindItemByPosition(FolderBackgroundMenu::newMenuPosition)->GetSubMenu();
    ASSERT_EQ(ids(*newMenu), (std::vector<int>{1, 2}));
    EXPECT_EQ(newMenu->GetLabelText(1), "Empty Document");
    EXPECT_EQ(newMenu->GetLabelText(2), "R&D Sheet");

    menu.invoke(1);
    EXPECT_EQ(folder_.read("dst/Empty Document.txt"), "mine");
    EXPECT_EQ(folder_.read("dst/Empty Document (2).txt"), "empty");
    menu.invoke(2);
    EXPECT_EQ(folder_.read("dst/R&D Sheet.ods"), "sheet");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShellMenusTest, NoTemplatesNoNewMenu) {
    folder_.write("templates/Empty Document.txt", "empty");
    EXPECT_EQ(ids(FolderBackgroundMenu{ShellNode(folder_.path("dst/none"))}.menu()).size(), 2U);
    fs::remove_all(folder_ / "templates");
    EXPECT_EQ(ids(FolderBackgroundMenu{ShellNode(target_)}.menu()).size(), 2U);
}

TEST_F(ShellMenusTest, ItemMenuOffersRenameForOneItemWithAHandler) {
    using M = ItemContextMenu;
    const std::vector<int> plain{M::Open, M::Cut, M::Copy, M::MoveToTrash};
    const std::vector<int> withRename{M::Open, M::Cut, M::Copy, M::Rename, M::MoveToTrash};
    std::vector<int> renamed;
    const RenameHandler rename = [&renamed](int index) { renamed.push_back(index); };

    EXPECT_EQ(ids(ItemContextMenu({ShellNode(a_)}, {}, 0).menu()), plain);
    EXPECT_EQ(ids(ItemContextMenu({ShellNode(a_), ShellNode(b_)}, rename, 0).menu()), plain);
    ItemContextMenu one({ShellNode(a_)}, rename, 7);
    EXPECT_EQ(ids(one.menu()), withRename);
    EXPECT_EQ(one.menu().GetLabelText(M::MoveToTrash), "Move to Trash");
    one.invoke(M::Rename);
    EXPECT_EQ(renamed, std::vector<int>{7});
    ItemContextMenu({ShellNode(a_), ShellNode(b_)}, rename, 3).invoke(M::Rename);
    EXPECT_EQ(renamed, std::vector<int>{7});
}

TEST_F(ShellMenusTest, ItemMenuCutCopyAndTrash) {
    ItemContextMenu menu({ShellNode(a_), ShellNode(b_)}, {}, 0);
    menu.invoke(ItemContextMenu::Cut);
    ClipboardFiles clipboard = readClipboardFiles();
    EXPECT_TRUE(clipboard.cut);
    EXPECT_EQ(clipboard.files, (std::vector<String>{a_, b_}));
    menu.invoke(ItemContextMenu::Copy);
    clipboard = readClipboardFiles();
    EXPECT_FALSE(clipboard.cut);
    EXPECT_EQ(clipboard.files, (std::vector<String>{a_, b_}));

    menu.invoke(ItemContextMenu::MoveToTrash);
    EXPECT_FALSE(folder_.exists("src/a.txt"));
    EXPECT_FALSE(folder_.exists("src/b.txt"));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShellMenusTest, FailuresShowTheirStatusInAMessageBox) {
    ASSERT_TRUE(writeClipboardFiles({{a_}, false}));
    FolderBackgroundMenu menu{ShellNode(target_)};
    fs::remove(folder_ / "src/a.txt");
    menu.invoke(FolderBackgroundMenu::pasteId);
    ASSERT_EQ(boxes_.size(), 1U);
    EXPECT_EQ(boxes_[0].message, "InvokeCommand failed. hr = 00000002");
    EXPECT_EQ(boxes_[0].caption, "Message");

    auto* frame = new wxFrame(nullptr, wxID_ANY, "items");
    showContextMenu(frame, {ShellNode(b_), ShellNode(a_)}, wxPoint(10, 10));
    frame->Destroy();
    ASSERT_EQ(boxes_.size(), 2U);
    EXPECT_EQ(boxes_[1].message, "GetUIObjectOf failed. hr = 00000002");
    EXPECT_EQ(boxes_[1].caption, "Message");
    EXPECT_EQ(boxes_[1].parent, frame);
}

TEST(ShellFailure, TextsCarryTheStatusInEightHexDigits) {
    EXPECT_EQ(shellFailureText(ShellFailure::GetObject, 0x80004005U), "GetUIObjectOf failed. hr = 80004005");
    EXPECT_EQ(shellFailureText(ShellFailure::Invoke, 0x1AU), "InvokeCommand failed. hr = 0000001A");
}
