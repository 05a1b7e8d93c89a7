#include "vorn/gui/wx/dialogs/vorn_gui_wx_msgbox.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/capturelog.h"
#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/base/vorn_scopeguards.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/dialogs/vorn_gui_wx_customdialog.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_richtextedit.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn_gui_wx_dialogtesting.h"

namespace vorn::gui::wx::msgbox {
namespace {

using testing::clickButton;
using testing::whenModal;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TextEdit* findEdit(wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* edit = dynamic_cast<TextEdit*>(child)) {
            return edit;
        }
    }
    return nullptr;
}

// Types text into the dialog's edit and presses Enter there.
void typeAndEnter(wxDialog& dialog, const wxString& text) {
    TextEdit* edit = findEdit(dialog);
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
    enter.SetEventObject(edit);
    edit->ProcessWindowEvent(enter);
}

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { App::setDarkTheme(false); }
    void TearDown() override { App::setDarkTheme(false); }

    const MessageBoxPresenterScope themed{presentThemedMessageBox};
};

// What each kind of box logs and answers, shown or kept quiet.
TEST_F(MessageBoxes, EachBoxLogsFirstAndAnswersAsItWasEnded) {
    const String app = fromWxString(wxTheApp->GetAppDisplayName());
    const std::string appName = toUtf8(app);
    TaskDialogButtons custom;
    addTaskDialogButton(custom, 7001, "Keep", 0, messageBoxPlacement);
    addTaskDialogButton(custom, 7002, "Drop", 0, messageBoxPlacement);
    const struct {
        const char* name;
        bool dark;
        bool quiet;
        std::function<int()> show;
        // Null: nothing may show.
        std::function<void(wxDialog&)> answer;
        int result;
        std::vector<std::string> lines;
    } cases[] = {
        {"dark error box",
         true,
         false,
         [] { return AppMessageBox("Disk full", wxOK | wxICON_ERROR); },
         [](wxDialog& d) { clickButton(d, wxID_OK); },
         wxID_OK,
         {"<Error> :AppMessageBox: Error: Disk full", "<Info> :AppCustomMessageBox: " + appName + ": Disk full"}},
        {"dark question",
         true,
         false,
         [] { return AppMessageBox("Save?", wxYES_NO | wxNO_DEFAULT); },
         [](wxDialog& d) { clickButton(d, wxID_NO); },
         wxID_NO,
         {"<Info> :AppMessageBox: Message: Save?", "<Info> :AppCustomMessageBox: " + appName + ": Save?"}},
        {"dark box closed",
         true,
         false,
         [] { return AppMessageBox("Gone", wxOK | wxCANCEL | wxICON_WARNING); },
         [](wxDialog& d) { d.Close(); },
         wxID_CANCEL,
         {"<Warning> :AppMessageBox: Warning: Gone", "<Info> :AppCustomMessageBox: " + appName + ": Gone"}},
        {"quiet error",
         false,
         true,
         [] { return showError("Could not save."); },
         nullptr,
         wxID_CANCEL,
         {"<Error> :AppMessageBox: Error: Could not save."}},
        {"quiet warning",
         true,
         true,
         [] { return showWarning("Overwrite?", wxYES_NO); },
         nullptr,
         wxID_CANCEL,
         {"<Warning> :AppMessageBox: Warning: Overwrite?"}},
        // Confirmations of the user's own commands show even in a quiet scope.
        {"direct box in a quiet scope",
         true,
         true,
         [] { return AppMessageBox("Reset?", wxYES_NO); },
         [](wxDialog& d) { clickButton(d, wxID_YES); },
         wxID_YES,
         {"<Info> :AppMessageBox: Message: Reset?", "<Info> :AppCustomMessageBox: " + appName + ": Reset?"}},
        {"custom buttons",
         false,
         false,
         [&custom] { return AppCustomMessageBox("Which?", Icon(), custom, nullptr, "Export"); },
         [](wxDialog& d) { clickButton(d, 7002); },
         7002,
         {"<Info> :AppCustomMessageBox: Export: Which?"}},
        {"custom buttons in a quiet scope",
         false,
         true,
         [&custom] { return AppCustomMessageBox("Which?", Icon(), custom, nullptr, "Export"); },
         [](wxDialog& d) { clickButton(d, 7001); },
         7001,
         {"<Info> :AppCustomMessageBox: Export: Which?"}},
        {"details",
         false,
         false,
         [] { return AppDetailedMessageBox("Load failed", "line 3: bad", makeSingleButtonList("OK", 0)); },
         [](wxDialog& d) { clickButton(d, wxID_OK); },
         wxID_OK,
         {"<Info> :AppDetailedMessageBox: Load failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::setDarkTheme(c.dark);
        const testsupport::CaptureLog log;
        std::size_t linesWhenShown = 0;
        bool shown = false;
        if (c.answer) {
            whenModal([&](wxDialog& dialog) {
                shown = true;
                linesWhenShown = log.matching("MessageBox: ").size();
                c.answer(dialog);
            });
        }
        std::optional<QuietMessageScope> quiet;
        if (c.quiet) {
            quiet.emplace();
        }
        EXPECT_EQ(c.show(), c.result);
        EXPECT_EQ(shown, static_cast<bool>(c.answer));
        // Only the boxes' lines: a missing icon resource logs too.
        const std::vector<std::string> lines = log.matching("MessageBox: ");
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_TRUE(endsWith(lines[i], c.lines[i])) << lines[i];
        }
        if (c.answer) {
            EXPECT_EQ(linesWhenShown, c.lines.size());
        }
    }
}

TEST_F(MessageBoxes, DarkBoxesTakeTheirButtonsAndIconFromTheStyle) {
    const struct {
        long style;
        std::vector<int> ids;
        int defaultId;  // 0: none
        std::string icon;
    } cases[] = {
        {wxOK | wxICON_ERROR, {wxID_OK}, 0, "error.48x48.png"},
        {wxYES_NO | wxNO_DEFAULT, {wxID_YES, wxID_NO}, wxID_NO, "question.48x48.png"},
        {wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING,
         {wxID_YES, wxID_NO, wxID_CANCEL},
         wxID_CANCEL,
         "warning.48x48.png"},
        {wxOK | wxICON_NONE, {wxID_OK}, 0, ""},
        {wxOK, {wxID_OK}, 0, "info.48x48.png"},
        {wxOK | wxICON_AUTH_NEEDED, {wxID_OK}, 0, "lock.48x48.png"},
        // Yes and OK are never marked default.
        {wxOK | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, {wxID_OK, wxID_CANCEL}, 0, "info.48x48.png"},
        {wxAPPLY | wxCLOSE | wxHELP | wxFORWARD | wxBACKWARD | wxRESET | wxMORE | wxSETUP | wxICON_QUESTION,
         {wxID_APPLY, wxID_CLOSE, wxID_HELP, wxID_FORWARD, wxID_BACKWARD, wxID_RESET, wxID_MORE, wxID_SETUP},
         0,
         "question.48x48.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const TaskDialogButtons buttons = messageBoxButtons(c.style);
        std::vector<int> ids;
        int defaultId = 0;
        for (const TaskDialogButton& button : buttons) {
            ids.push_back(button.id);
            EXPECT_EQ(button.flags, messageBoxPlacement);
            EXPECT_FALSE(button.label.isEmpty());
            if (button.value == CustomDialog::defaultButton) {
                defaultId = button.id;
            }
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(defaultId, c.defaultId);
        EXPECT_EQ(messageBoxIconName(c.style), c.icon);
    }
}

TEST_F(MessageBoxes, TheCustomBoxTitleNamesTheApplicationOnce) {
    const String app = fromWxString(wxTheApp->GetAppDisplayName());
    const struct {
        String caption;
        String title;
    } cases[] = {
        {String(), app},
        {String("Export"), String("Export - ") + app},
        {String("About ") + app, String("About ") + app},
    };
    for (const auto& c : cases) {
        wxString title;
        whenModal([&title](wxDialog& dialog) {
            title = dialog.GetTitle();
            dialog.EndModal(wxID_OK);
        });
        AppCustomMessageBox("text", Icon(), makeSingleButtonList(String(), 0), nullptr, c.caption);
        EXPECT_EQ(fromWxString(title), c.title);
    }
}

TEST_F(MessageBoxes, APromptAnswersTheTypedTextOnlyWhenAccepted) {
    const struct {
        const char* name;
        std::function<void(wxDialog&)> answer;
        String result;
    } cases[] = {
        {"Enter", [](wxDialog& d) { typeAndEnter(d, "typed"); }, String("typed")},
        {"OK", [](wxDialog& d) { clickButton(d, wxID_OK); }, String("initial")},
        {"typed, then OK",
         [](wxDialog& d) {
             findEdit(d)->ChangeValue("changed");
             clickButton(d, wxID_OK);
         },
         String("changed")},
        {"Cancel", [](wxDialog& d) { clickButton(d, wxID_CANCEL); }, String()},
        {"close box", [](wxDialog& d) { d.Close(); }, String()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxString title;
        whenModal([&](wxDialog& dialog) {
            title = dialog.GetTitle();
            c.answer(dialog);
        });
        EXPECT_EQ(AppGetTextFromUser("Name?", "initial", Icon(), nullptr, "Rename"), c.result);
        EXPECT_EQ(fromWxString(title), String("Rename - ") + fromWxString(wxTheApp->GetAppDisplayName()));
    }
}

TEST_F(MessageBoxes, DetailsShowReadOnlyInABoxOfFixedSize) {
    for (const char* details : {"line 3: bad\nline 9: worse", ""}) {
        SCOPED_TRACE(details);
        RichTextEdit* shown = nullptr;
        wxString text;
        wxSize size;
        wxSize expected;
        whenModal([&](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                shown = shown != nullptr ? shown : dynamic_cast<RichTextEdit*>(child);
            }
            if (shown != nullptr) {
                EXPECT_FALSE(shown->IsEditable());
                text = shown->GetValue();
            }
            size = dialog.GetSize();
            expected = scaleSizeToDpi(&dialog, wxSize(540, 320));
            clickButton(dialog, wxID_OK);
        });
        EXPECT_EQ(AppDetailedMessageBox("Load failed", details, makeSingleButtonList(String(), 0)), wxID_OK);
        EXPECT_EQ(shown != nullptr, *details != 0);
        EXPECT_EQ(text, details);
        EXPECT_EQ(size, expected);
    }
}

TEST_F(MessageBoxes, ThePasswordShowsOnlyWhileShowIsTicked) {
    std::vector<bool> masked;
    whenModal([&masked](wxDialog& dialog) {
        TextEdit* edit = findEdit(dialog);
        CheckBox* show = nullptr;
        for (wxWindow* child : dialog.GetChildren()) {
            show = show != nullptr ? show : dynamic_cast<CheckBox*>(child);
        }
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(show, nullptr);
        masked.push_back(edit->HasFlag(wxTE_PASSWORD));
        for (const bool tick : {true, false}) {
            show->SetValue(tick);
            wxCommandEvent event(wxEVT_CHECKBOX, show->GetId());
            event.SetEventObject(show);
            event.SetInt(tick ? 1 : 0);
            show->ProcessWindowEvent(event);
            masked.push_back(edit->HasFlag(wxTE_PASSWORD));
        }
        typeAndEnter(dialog, "secret");
    });
    EXPECT_EQ(AppGetPasswordFromUser(nullptr, "Password for setup.xml", Icon(), String()), String("secret"));
    EXPECT_EQ(masked, (std::vector<bool>{true, false, true}));
}

TEST_F(MessageBoxes, AFileConflictOffersTheNextFreeNameForACopy) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "file-conflict";
    fs::create_directories(folder);
    for (const char* name : {"setup.xml", "setup (2).xml", "log (7).txt", "notes"}) {
        std::ofstream(folder / name) << "x";
    }
    const struct {
        const char* destination;
        const char* copy;
    } cases[] = {
        {"setup.xml", "setup (3).xml"},
        {"log (7).txt", "log (8).txt"},
        {"notes", "notes (2)"},
        {"draft (x).txt", "draft (x) (2).txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        const FileConflictPrompt prompt(String::fromUtf8((folder / c.destination).string()));
        EXPECT_EQ(prompt.copyPath, String::fromUtf8((folder / c.copy).string()));
        EXPECT_EQ(prompt.fileName, String::fromUtf8(c.destination));
        EXPECT_EQ(prompt.instruction, String("The destination file already exists"));
        EXPECT_EQ(prompt.title, fromWxString(wxTheApp->GetAppDisplayName()));
        EXPECT_TRUE(prompt.allowSkip);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vorn::gui::wx::msgbox
