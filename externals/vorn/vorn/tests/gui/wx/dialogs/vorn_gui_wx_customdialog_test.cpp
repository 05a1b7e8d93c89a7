#include "vorn/gui/wx/dialogs/vorn_gui_wx_customdialog.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_msgbox.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_taskdialog.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_label.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx {
namespace {

using testing::clickButton;
using testing::whenModal;

struct Texts {
    String heading;
    String body;
    friend bool operator==(const Texts&, const Texts&) = default;
};

std::ostream& operator<<(std::ostream& out, const Texts& texts) {
    return out << "heading \"" << toUtf8(texts.heading) << "\" body \"" << toUtf8(texts.body) << '"';
}

Texts shownTexts(wxWindow& dialog) {
    Texts texts;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) {
            const bool heading = label->GetForegroundColour() == TaskDialog::mainInstructionColour(&dialog);
            (heading ? texts.heading : texts.body) = label->unwrappedText();
        }
    }
    return texts;
}

class CustomDialogs : public ::testing::Test {
protected:
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "custom dialogs");
};

TEST_F(CustomDialogs, ALeadingDoubleLineBreakSplitsOffTheHeading) {
    const struct {
        const char* message;
        Texts texts;
    } cases[] = {
        {"Saved.", {String(), String("Saved.")}},
        {"Save changes?\n\nThe file was edited.", {String("Save changes?"), String("The file was edited.")}},
        // Only a double first line break makes a heading.
        {"One\nTwo\n\nThree", {String(), String("One\nTwo\n\nThree")}},
        {"Heading only\n\n", {String("Heading only"), String()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CustomDialog dialog(frame, "split", c.message);
        EXPECT_EQ(shownTexts(dialog), c.texts);
    }
}

TEST_F(CustomDialogs, ButtonsEndTheModalRunWithTheirIdUnlessKeptOpen) {
    CustomDialog dialog(frame, "buttons", "Pick one");
    int keptClicks = 0;
    wxWindow* kept = dialog.addButton(7001, "Details", CustomDialog::keepOpen, 0, Icon());
    kept->Bind(wxEVT_BUTTON, [&keptClicks](wxCommandEvent&) { ++keptClicks; });
    dialog.addButton(7002, "Go", 0, 0x100, Icon());
    wxWindow* ok = dialog.addButton(wxID_OK, String(), CustomDialog::defaultButton, 0x200, Icon());
    EXPECT_EQ(ok->GetLabel(), wxGetStockLabel(wxID_OK, wxSTOCK_WITH_MNEMONIC));
    EXPECT_EQ(dialog.GetDefaultItem(), ok);
    // An id without a stock label and no label of its own.
    EXPECT_EQ(dialog.addButton(7003, String(), 0, 0, Icon())->GetLabel(), "_");
    bool openAfterKept = false;
    whenModal([&](wxDialog& shown) {
        clickButton(shown, 7001);
        openAfterKept = shown.IsModal();
        clickButton(shown, 7002);
    });
    EXPECT_EQ(dialog.ShowModal(), 7002);
    EXPECT_TRUE(openAfterKept);
    EXPECT_EQ(keptClicks, 1);
}

TEST_F(CustomDialogs, AcceptAndRejectEndTheRunWithoutTheBaseSignals) {
    const struct {
        const char* name;
        std::function<void(CustomDialog&)> end;
        int result;
    } cases[] = {
        {"accept", [](CustomDialog& d) { d.accept(); }, wxID_OK},
        {"reject", [](CustomDialog& d) { d.reject(); }, wxID_CANCEL},
        {"Escape", [](CustomDialog& d) { clickButton(d, wxID_CANCEL); }, wxID_CANCEL},
        {"close box", [](CustomDialog& d) { d.Close(); }, wxID_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CustomDialog dialog(frame, "end", "text");
        dialog.addButton(wxID_CANCEL, String(), CustomDialog::keepOpen, 0, Icon());
        int signals = 0;
        dialog.accepted.connect([&signals] { ++signals; });
        dialog.rejected.connect([&signals] { ++signals; });
        whenModal([&](wxDialog&) { c.end(dialog); });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(signals, 0);
    }
}

TEST_F(CustomDialogs, GetTextWritesTheEditedTextBackWhateverTheAnswer) {
    for (const int answer : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(answer);
        String text("old");
        whenModal([answer](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
                    edit->ChangeValue("new");
                }
            }
            clickButton(dialog, answer);
        });
        TaskDialogButtons buttons;
        addTaskDialogButton(buttons, wxID_OK, String(), CustomDialog::defaultButton, 0);
        addTaskDialogButton(buttons, wxID_CANCEL, String(), 0, 0);
        EXPECT_EQ(CustomDialog::getText("Name?", text, Icon(), buttons), answer);
        EXPECT_EQ(text, String("new"));
    }
}

TEST_F(CustomDialogs, TheDarkMessageBoxLooksLikeATaskDialog) {
    App::setDarkTheme(true);
    std::filesystem::path shot;
    whenModal([&shot](wxDialog& dialog) {
        shot = vorn::testing::writeScreenshot(dialog, "dialogs-custommessagebox");
        dialog.EndModal(wxID_NO);
    });
    const MessageBoxPresenterScope themed(msgbox::presentThemedMessageBox);
    TaskDialogButtons buttons = msgbox::messageBoxButtons(wxYES_NO | wxCANCEL | wxNO_DEFAULT);
    EXPECT_EQ(msgbox::AppCustomMessageBox("Save the changes?\n\nThe setup was edited since it was last saved.",
                                          CustomDialog::artIcon(wxICON_QUESTION), buttons, frame, "Close"),
              wxID_NO);
    App::setDarkTheme(false);
    EXPECT_FALSE(shot.empty());
}

}  // namespace
}  // namespace vorn::gui::wx
