#include "vorn/gui/wx/dialogs/vorn_gui_wx_taskdialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/stockitem.h>

#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_taskbutton.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_msgbox.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::clickButton;
using testing::whenModal;

TaskDialog::Params saveChangesParams() {
    TaskDialog::Params params;
    params.title = "Designer";
    params.mainInstruction = "Save the changes to the setup?";
    params.content = "The setup was edited since it was last saved.";
    addTaskDialogButton(params.commandButtons, wxID_SAVE, String(), 1, 0, Icon(), "Keeps your edits.");
    addTaskDialogButton(params.commandButtons, 7001, "Discard", 0, 0, Icon(), "Loses your edits.");
    addTaskDialogButton(params.commandButtons, 7002, "Compare", 2, 0);
    addTaskDialogButton(params.buttons, wxID_HELP, String(), 2, 0);
    addTaskDialogButton(params.buttons, 7003, String(), 0, 0);
    addTaskDialogButton(params.buttons, wxID_CANCEL, String(), 0, 0);
    return params;
}

std::vector<wxCheckBox*> checkBoxes(wxWindow& window) {
    std::vector<wxCheckBox*> found;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            found.push_back(box);
        }
        const std::vector<wxCheckBox*> inner = checkBoxes(*child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

class TaskDialogs : public testing::ShownFrameTest {
protected:
    void TearDown() override {
        App::setDarkTheme(false);
        ShownFrameTest::TearDown();
    }
};

TEST_F(TaskDialogs, EachButtonEndsTheRunWithItsIdUnlessKeptOpen) {
    const struct {
        const char* name;
        std::vector<int> clicks;
        int result;
        int rejected;
    } cases[] = {
        {"command", {7001}, 7001, 0},
        {"stock command", {wxID_SAVE}, wxID_SAVE, 0},
        {"kept open first", {7002, wxID_HELP, 7003}, 7003, 0},
        {"cancel", {wxID_CANCEL}, wxID_CANCEL, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskDialog dialog(frame, saveChangesParams());
        int rejected = 0;
        dialog.rejected.connect([&rejected] { ++rejected; });
        std::vector<bool> openAfter;
        whenModal([&](wxDialog& shown) {
            for (const int id : c.clicks) {
                EXPECT_TRUE(clickButton(shown, id));
                openAfter.push_back(shown.IsModal());
            }
        });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(rejected, c.rejected);
        ASSERT_FALSE(openAfter.empty());
        EXPECT_FALSE(openAfter.back());
        for (std::size_t i = 0; i + 1 < openAfter.size(); ++i) {
            EXPECT_TRUE(openAfter[i]);
        }
    }
}

TEST_F(TaskDialogs, LabelsDefaultsAndTheCheckBoxFollowTheParams) {
    TaskDialog::Params params = saveChangesParams();
    TaskDialog plain(frame, params);
    EXPECT_EQ(plain.FindWindow(wxID_HELP)->GetLabel(), wxGetStockLabel(wxID_HELP, wxSTOCK_NOFLAGS));
    EXPECT_EQ(plain.FindWindow(7003)->GetLabel(), "_");
    EXPECT_EQ(plain.GetDefaultItem(), plain.FindWindow(wxID_SAVE));
    EXPECT_NE(dynamic_cast<TaskButton*>(plain.FindWindow(7001)), nullptr);
    EXPECT_FALSE(plain.isVerificationChecked());
    EXPECT_TRUE(checkBoxes(plain).empty());
    params.verificationText = "Do not ask again";
    params.verificationChecked = true;
    TaskDialog checked(frame, params);
    ASSERT_EQ(checkBoxes(checked).size(), 1u);
    EXPECT_TRUE(checked.isVerificationChecked());
    checkBoxes(checked).front()->SetValue(false);
    EXPECT_FALSE(checked.isVerificationChecked());
}

TEST_F(TaskDialogs, TheDarkThemeTakesItsOwnHeaderFooterAndHeadingColours) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        App::setDarkTheme(dark);
        TaskDialog dialog(frame, saveChangesParams());
        EXPECT_EQ(dialog.GetBackgroundColour(), dark ? getThemeColour(wxSYS_COLOUR_APPWORKSPACE) : *wxWHITE);
        EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetParent()->GetBackgroundColour(),
                  getThemeColour(dark ? wxSYS_COLOUR_BTNSHADOW : wxSYS_COLOUR_BTNFACE));
        EXPECT_EQ(TaskDialog::mainInstructionColour(&dialog), dark ? wxColour(122, 192, 255) : wxColour(0, 51, 153));
        EXPECT_EQ(TaskDialog::mainInstructionFont(&dialog).GetPointSize(), 12);
    }
}

TEST_F(TaskDialogs, TheFileConflictQuestionOffersItsChoices) {
    msgbox::FileConflictPrompt prompt("/tmp/setup.xml");
    const struct {
        bool allowSkip;
        bool offerApplyToAll;
        int answer;
        std::vector<int> present;
        int defaultId;
    } cases[] = {
        {false, false, wxID_REPLACE, {wxID_REPLACE, wxID_COPY, wxID_CANCEL}, wxID_REPLACE},
        // Both carry the default flag; the later one wins.
        {true, true, wxID_IGNORE, {wxID_REPLACE, wxID_COPY, wxID_IGNORE, wxID_CANCEL}, wxID_IGNORE},
        {true, true, wxID_CANCEL, {wxID_REPLACE, wxID_COPY, wxID_IGNORE, wxID_CANCEL}, wxID_IGNORE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prompt.allowSkip = c.allowSkip;
        bool applyToAll = false;
        std::size_t boxes = 0;
        whenModal([&](wxDialog& shown) {
            for (const int id : c.present) {
                EXPECT_NE(shown.FindWindow(id), nullptr) << id;
            }
            EXPECT_EQ(shown.FindWindow(wxID_IGNORE) != nullptr, c.allowSkip);
            EXPECT_EQ(static_cast<wxTopLevelWindow&>(shown).GetDefaultItem(), shown.FindWindow(c.defaultId));
            const std::vector<wxCheckBox*> found = checkBoxes(shown);
            boxes = found.size();
            if (!found.empty()) {
                found.front()->SetValue(true);
            }
            if (c.answer == wxID_IGNORE) {
                vorn::testing::writeScreenshot(shown, "dialogs-taskdialog");
            }
            clickButton(shown, c.answer);
        });
        EXPECT_EQ(msgbox::askFileConflict(prompt, frame, c.offerApplyToAll ? &applyToAll : nullptr), c.answer);
        EXPECT_EQ(boxes, c.offerApplyToAll ? 1u : 0u);
        EXPECT_EQ(applyToAll, c.offerApplyToAll);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
