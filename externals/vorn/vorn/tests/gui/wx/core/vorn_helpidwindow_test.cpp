#include "vorn/gui/wx/core/vorn_helpidwindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/tooltip.h>

#include <filesystem>
#include <fstream>

#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn_gui_wx_testresources.h"

namespace vorn {
namespace {

class WxHelpIdWindow : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "help");
        button_ = new wxButton(frame_, wxID_ANY, "Button");
    }
    void TearDown() override { frame_->Destroy(); }

    String toolTipOf(wxWindow* window) const { return gui::wx::fromWxString(window->GetToolTipText()); }

    wxFrame* frame_ = nullptr;
    wxButton* button_ = nullptr;
};

HelpIdData helpData(const char* id, const char* title, const char* tip) {
    HelpIdData data;
    data.id = id;
    data.title = title;
    data.tip = tip;
    return data;
}

TEST_F(WxHelpIdWindow, AssignSetsTipLabelAndId) {
    AssignHelpId(helpData("actions/fileSave", "Save", "Saves the file"), button_);
    EXPECT_EQ(toolTipOf(button_), String("Saves the file"));
    EXPECT_EQ(gui::wx::fromWxString(button_->GetLabel()), String("Save"));
    EXPECT_EQ(getHelpId(button_), "actions/fileSave");
}

TEST_F(WxHelpIdWindow, EmptyTipClearsAndEmptyTitleKeepsTheLabel) {
    button_->SetToolTip("old tip");
    AssignHelpId(helpData("a/b", "", ""), button_);
    EXPECT_TRUE(toolTipOf(button_).isEmpty());
    EXPECT_EQ(gui::wx::fromWxString(button_->GetLabel()), String("Button"));
    EXPECT_EQ(getHelpId(button_), "a/b");
}

TEST_F(WxHelpIdWindow, TheHandlerKeepsItsOwnCopyOfTheId) {
    {
        const HelpIdData data = helpData("gauge/x", "", "tip");
        AssignHelpId(data, button_);
    }
    EXPECT_EQ(getHelpId(button_), "gauge/x");
}

TEST_F(WxHelpIdWindow, WindowsWithoutHelpIdAnswerEmpty) {
    AssignHelpId(helpData("frame/id", "", ""), frame_);
    EXPECT_EQ(getHelpId(button_), "");  // the question does not travel to the parent
    EXPECT_EQ(getHelpId(nullptr), "");
    AssignHelpId(helpData("x", "", ""), nullptr);
    assignHelpIdByName("x", nullptr);
}

TEST_F(WxHelpIdWindow, AssignByNameUsesTheRegistry) {
    HelpIdData& entry = HelpIdRegistry::instance().define("test/byName");
    entry.tip = "From the table";
    assignHelpIdByName("test/byName", button_);
    EXPECT_EQ(toolTipOf(button_), String("From the table"));
    EXPECT_EQ(getHelpId(button_), "test/byName");
    EXPECT_THROW(assignHelpIdByName("test/unknown", button_), HelpIdNotFoundException);
}

class WxStartupHelp : public ::testing::Test {
protected:
    void SetUp() override {
        vorn::testing::fillTestResources();
        folder_ =
            std::filesystem::temp_directory_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder_);
    }

    void writeHelpFile(const std::string& text) const { std::ofstream(folder_ / "help.xml", std::ios::binary) << text; }
    void load() { loadStartupHelp(registry_, gui::wx::imageResources(), String::fromUtf8(folder_.string())); }

    HelpIdRegistry registry_;
    std::filesystem::path folder_;
};

TEST_F(WxStartupHelp, LoadsTheBuiltInTable) {
    load();
    const HelpIdData& save = registry_.find("test/save");
    EXPECT_EQ(save.title, String("Save"));
    EXPECT_EQ(save.status, String("Saves the document under its name"));
    EXPECT_EQ(registry_.find("test/open").tip, String("Opens a document"));
}

TEST_F(WxStartupHelp, AMissingBuiltInTableThrows) {
    const gui::wx::ImageResources none;
    try {
        loadStartupHelp(registry_, none, String::fromUtf8(folder_.string()));
        FAIL() << "no exception";
    } catch (const ResourceNotFoundException& e) {
        EXPECT_EQ(e.message(), String("Could not load help resource"));
    }
}

// Strict while the built-in table is read (every id it holds is defined by
// the program), then off, so the user file may add ids.
TEST_F(WxStartupHelp, TheUserFileOverridesSingleTextsAfterStrictIsOff) {
    registry_.define("test/save");
    registry_.define("test/open");
    registry_.setStrict(true);
    writeHelpFile(R"(<resources translate="0">
  <item id="test/save"><tip>Saves it all</tip></item>
  <item id="test/new"><title>New</title></item>
</resources>)");
    load();
    EXPECT_FALSE(registry_.isStrict());
    const HelpIdData& save = registry_.find("test/save");
    EXPECT_EQ(save.tip, String("Saves it all"));
    EXPECT_EQ(save.title, String("Save"));
    EXPECT_EQ(registry_.find("test/new").title, String("New"));
}

TEST_F(WxStartupHelp, AnEmptyUserFileIsSkipped) {
    writeHelpFile("");
    EXPECT_NO_THROW(load());
    EXPECT_EQ(registry_.find("test/save").tip, String("Saves the document"));
}

TEST_F(WxStartupHelp, AnOversizedUserFileIsRefused) {
    writeHelpFile("");
    std::filesystem::resize_file(folder_ / "help.xml", HelpIdRegistry::maxFileSize + 1);
    try {
        load();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), String("Failed to parse help xml: file too large"));
    }
    // The built-in table read before stays.
    EXPECT_EQ(registry_.find("test/save").title, String("Save"));
}

}  // namespace
}  // namespace vorn
