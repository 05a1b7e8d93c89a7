#include "vorn/gui/wx/shell/vorn_gui_wx_shellfileops.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "vorn_gui_wx_shelltestsupport.h"

using namespace vorn;
using namespace vorn::gui::wx;
namespace fs = std::filesystem;

namespace {

class ShellFileOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = folder_.write("src/a.txt", "alpha");
        tree_ = folder_.makeFolder("src/tree");
        folder_.write("src/tree/inner/b.txt", "beta");
        target_ = folder_.makeFolder("dst");
    }

    vorn::testing::ShellTestFolder folder_;
    String file_, tree_, target_;
};

}  // namespace

TEST(ShellEffects, KeysChooseTheEffect) {
    const struct {
        unsigned keys;
        DropEffect effect;
    } cases[] = {
        {0, DropEffectCopy},
        {DropKeyControl, DropEffectCopy},
        {DropKeyShift, DropEffectMove},
        {DropKeyAlt, DropEffectLink},
        {DropKeyControl | DropKeyShift, DropEffectCopy},
        {DropKeyShift | DropKeyAlt, DropEffectMove},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effectForKeyState(c.keys), c.effect) << "keys " << c.keys;
    }
}

TEST_F(ShellFileOpsTest, CopyMoveAndLinkPlaceTheItemsInTheFolder) {
    ASSERT_FALSE(transferFiles({file_, tree_}, target_, DropEffectCopy));
    EXPECT_EQ(folder_.read("dst/a.txt"), "alpha");
    EXPECT_EQ(folder_.read("dst/tree/inner/b.txt"), "beta");
    EXPECT_TRUE(folder_.exists("src/a.txt"));

    ASSERT_FALSE(transferFiles({file_}, folder_.makeFolder("linked"), DropEffectLink));
    EXPECT_TRUE(fs::is_symlink(folder_ / "linked/a.txt"));
    EXPECT_EQ(fs::read_symlink(folder_ / "linked/a.txt"), folder_ / "src/a.txt");

    ASSERT_FALSE(transferFiles({file_, tree_}, folder_.makeFolder("moved"), DropEffectMove));
    EXPECT_EQ(folder_.read("moved/a.txt"), "alpha");
    EXPECT_EQ(folder_.read("moved/tree/inner/b.txt"), "beta");
    EXPECT_FALSE(folder_.exists("src/a.txt"));
    EXPECT_FALSE(folder_.exists("src/tree"));
}

TEST_F(ShellFileOpsTest, TakenNamesGetANumberAndNothingIsOverwritten) {
    folder_.write("dst/a.txt", "kept");
    folder_.write("dst/a (2).txt", "kept too");
    folder_.makeFolder("dst/tree");
    ASSERT_FALSE(transferFiles({file_, tree_}, target_, DropEffectCopy));
    EXPECT_EQ(folder_.read("dst/a.txt"), "kept");
    EXPECT_EQ(folder_.read("dst/a (2).txt"), "kept too");
    EXPECT_EQ(folder_.read("dst/a (3).txt"), "alpha");
    EXPECT_FALSE(folder_.exists("dst/tree/inner"));
    EXPECT_EQ(folder_.read("dst/tree (2)/inner/b.txt"), "beta");

    ASSERT_FALSE(transferFiles({file_}, target_, DropEffectMove));
    EXPECT_EQ(folder_.read("dst/a.txt"), "kept");
    EXPECT_EQ(folder_.read("dst/a (4).txt"), "alpha");
    ASSERT_FALSE(transferFiles({folder_.write("src/a.txt", "again")}, target_, DropEffectLink));
    EXPECT_TRUE(fs::is_symlink(folder_ / "dst/a (5).txt"));
}

TEST_F(ShellFileOpsTest, CopyingIntoTheSameFolderMakesANumberedCopyAndMovingLeavesTheItem) {
    const String source = folder_.path("src");
    ASSERT_FALSE(transferFiles({file_}, source, DropEffectCopy));
    EXPECT_EQ(folder_.read("src/a (2).txt"), "alpha");
    ASSERT_FALSE(transferFiles({file_}, source, DropEffectMove));
    EXPECT_EQ(folder_.read("src/a.txt"), "alpha");
    EXPECT_FALSE(folder_.exists("src/a (3).txt"));
}

TEST_F(ShellFileOpsTest, BadSourcesAreRefusedAndLeaveTheFolderAlone) {
    const struct {
        const char* name;
        String source;
        DropEffect effect;
        std::errc error;
    } cases[] = {
        {"relative", "src/a.txt", DropEffectCopy, std::errc::invalid_argument},
        {"root", "/", DropEffectLink, std::errc::invalid_argument},
        {"missing", folder_.path("src/none.txt"), DropEffectCopy, std::errc::no_such_file_or_directory},
        {"copy into itself", folder_.path("src"), DropEffectCopy, std::errc::invalid_argument},
        {"move into itself", folder_.path("src"), DropEffectMove, std::errc::invalid_argument},
        {"copy into a parent of itself", folder_.path("src/tree/.."), DropEffectCopy, std::errc::invalid_argument},
    };
    const String inside = folder_.makeFolder("src/tree/inner/deep");
    for (const auto& c : cases) {
        const String into = c.effect == DropEffectLink ? target_ : inside;
        EXPECT_EQ(transferFiles({c.source}, into, c.effect), std::make_error_code(c.error)) << c.name;
    }
    EXPECT_TRUE(fs::is_empty(folder_ / "dst"));
    EXPECT_TRUE(fs::is_empty(folder_ / "src/tree/inner/deep"));
    EXPECT_EQ(transferFiles({file_}, folder_.path("src/a.txt"), DropEffectCopy),
              std::make_error_code(std::errc::not_a_directory));
}

TEST_F(ShellFileOpsTest, AcceptedEffects) {
    constexpr unsigned all = DropEffectCopy | DropEffectMove | DropEffectLink;
    EXPECT_EQ(acceptedEffects(target_, {file_, tree_}), all);
    EXPECT_EQ(acceptedEffects(folder_.path("src/tree/inner"), {file_, tree_}), unsigned{DropEffectLink});
    EXPECT_EQ(acceptedEffects(target_, {file_, folder_.path("src/none")}), 0U);
    EXPECT_EQ(acceptedEffects(target_, {}), 0U);
    EXPECT_EQ(acceptedEffects(folder_.path("none"), {file_}), 0U);
    EXPECT_EQ(acceptedEffects(file_, {tree_}), 0U);
}

TEST_F(ShellFileOpsTest, TemplatesAreCopiedUnderTheirFirstFreeName) {
    const String templ = folder_.write("templates/Empty Document.txt", "template");
    String created;
    ASSERT_FALSE(createFromTemplate(templ, target_, created));
    EXPECT_EQ(created, folder_.path("dst/Empty Document.txt"));
    ASSERT_FALSE(createFromTemplate(templ, target_, created));
    EXPECT_EQ(created, folder_.path("dst/Empty Document (2).txt"));
    EXPECT_EQ(folder_.read("dst/Empty Document (2).txt"), "template");
}

TEST_F(ShellFileOpsTest, TemplateNamesThatLeaveTheFolderAreRefused) {
    String created;
    for (const String& templ : {folder_.path("templates/.."), String("/"), folder_.path("templates/.")}) {
        EXPECT_EQ(createFromTemplate(templ, target_, created), std::make_error_code(std::errc::invalid_argument))
            << toUtf8(templ);
    }
    EXPECT_TRUE(created.isEmpty());
    EXPECT_TRUE(fs::is_empty(folder_ / "dst"));
    EXPECT_TRUE(createFromTemplate(folder_.path("templates/none.txt"), target_, created));
    EXPECT_TRUE(fs::is_empty(folder_ / "dst"));
}
