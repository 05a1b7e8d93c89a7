#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {
namespace {

// An edit in a shown frame, with its signals written to a log. Typing,
// keys, Enter and focus loss arrive as synthetic events, so the tests need
// neither the keyboard nor the focus of the display they share.
class WxTextEdit : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "text edit");
        panel_ = new wxPanel(frame_);
        edit_ = new TextEdit(panel_, String("abc"));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(edit_, 0, wxEXPAND);
        panel_->SetSizer(sizer);
        frame_->SetClientSize(300, 100);
        frame_->Show();
        logSignals(*edit_);
        settle();
        log_.clear();
    }

    void TearDown() override {
        frame_->Destroy();
        settle();
    }

    void logSignals(TextEdit& edit) {
        edit.textCommitted.connect([this](const String& t) { log("committed " + toUtf8(t)); });
        edit.enterPressed.connect([this](const String& t) { log("enter " + toUtf8(t)); });
        edit.textChanged.connect([this](const String& t) { log("changed " + toUtf8(t)); });
        edit.committedTextChanged.connect([this](const String& t) { log("committedChanged " + toUtf8(t)); });
        edit.textEdited.connect([this](const String& t) { log("edited " + toUtf8(t)); });
        edit.escapePressed.connect([this] { log("escape"); });
        edit.focusLost.connect([this] { log("focusLost"); });
    }

    void log(const std::string& entry) { log_.push_back(entry); }

    // Lets the posted calls and the toolkit's own events run.
    static void settle() {
        testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    }

    // Typing changes the native text without the program's mark.
    void type(const char* text) {
        edit_->SetInsertionPointEnd();
        edit_->WriteText(text);
    }

    // Whether the edit passed the key on.
    bool press(int key, int modifiers = wxMOD_NONE) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(edit_);
        edit_->ProcessWindowEvent(event);
        return event.GetSkipped();
    }

    void pressEnter() {
        wxCommandEvent event(wxEVT_TEXT_ENTER, edit_->GetId());
        event.SetEventObject(edit_);
        edit_->ProcessWindowEvent(event);
    }

    void loseFocus() {
        wxFocusEvent event(wxEVT_KILL_FOCUS, edit_->GetId());
        event.SetEventObject(edit_);
        edit_->ProcessWindowEvent(event);
    }

    // The log without focus losses that the display's real focus adds.
    std::vector<std::string> logWithoutFocus() const {
        std::vector<std::string> entries;
        std::copy_if(log_.begin(), log_.end(), std::back_inserter(entries),
                     [](const std::string& entry) { return entry != "focusLost"; });
        return entries;
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    TextEdit* edit_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(WxTextEdit, TypingCommitsOnFocusLossNotOnEachKey) {
    type("d");
    type("e");
    EXPECT_EQ(log_, (Log{"changed abcd", "edited abcd", "changed abcde", "edited abcde"}));
    EXPECT_EQ(edit_->committedText(), String("abc"));
    log_.clear();
    loseFocus();
    EXPECT_EQ(log_, (Log{"committed abcde", "committedChanged abcde", "focusLost"}));
    EXPECT_EQ(edit_->committedText(), String("abcde"));
}

TEST_F(WxTextEdit, FocusLossWithoutANetChangeReportsOnlyTheFocus) {
    const struct {
        const char* name;
        const char* typed;
        bool takenBack;
    } cases[] = {{"nothing typed", "", false}, {"typed and taken back", "d", true}};
    for (const auto& c : cases) {
        type(c.typed);
        if (c.takenBack) {
            edit_->Remove(3, 4);
        }
        log_.clear();
        loseFocus();
        EXPECT_EQ(log_, Log{"focusLost"}) << c.name;
        EXPECT_EQ(edit_->committedText(), String("abc")) << c.name;
    }
}

TEST_F(WxTextEdit, EnterCommitsAlsoAnUnchangedText) {
    type("d");
    log_.clear();
    pressEnter();
    EXPECT_EQ(logWithoutFocus(), (Log{"enter abcd", "committed abcd", "committedChanged abcd"}));
    log_.clear();
    pressEnter();
    EXPECT_EQ(logWithoutFocus(), (Log{"enter abcd", "committed abcd"}));
    log_.clear();
    loseFocus();
    EXPECT_EQ(log_, Log{"focusLost"});
}

TEST_F(WxTextEdit, EscapeRevertsToTheCommittedText) {
    type("d");
    log_.clear();
    press(WXK_ESCAPE);
    EXPECT_EQ(edit_->text(), String("abc"));
    EXPECT_EQ(logWithoutFocus(), (Log{"changed abc", "escape"}));
    log_.clear();
    loseFocus();
    EXPECT_EQ(log_, Log{"focusLost"});
}

TEST_F(WxTextEdit, ProgrammaticChangesMoveTheCommittedText) {
    edit_->setText(String("new"));
    EXPECT_EQ(log_, Log{"changed new"});
    EXPECT_EQ(edit_->committedText(), String("new"));
    log_.clear();
    edit_->setText(String("new"));
    EXPECT_TRUE(log_.empty());
}

TEST_F(WxTextEdit, ShowEmptyKeepsTheCommittedTextForEscape) {
    edit_->showEmpty();
    EXPECT_EQ(log_, (Log{"changed ", "committedChanged "}));
    EXPECT_EQ(edit_->committedText(), String("abc"));
    press(WXK_ESCAPE);
    EXPECT_EQ(edit_->text(), String("abc"));
    edit_->showMultiple();
    EXPECT_EQ(edit_->GetHint(), "{Multiple}");
}

TEST_F(WxTextEdit, AnInvalidKeystrokeIsRefused) {
    edit_->setText(String("12"));
    edit_->setValidator(RCPtr<Validator>(new DoubleValidator));
    type("a");
    EXPECT_EQ(edit_->text(), String("12"));
    EXPECT_EQ(edit_->GetInsertionPoint(), 2);
    EXPECT_EQ(edit_->committedText(), String("12"));
    type("3");
    EXPECT_EQ(edit_->text(), String("123"));
}

TEST_F(WxTextEdit, ACommitFixesUpOrFallsBack) {
    auto* validator = new UIntValidator(999, 10, 3);
    validator->minimum = 5;
    edit_->setText(String("7"));
    edit_->setValidator(RCPtr<Validator>(validator));
    EXPECT_EQ(edit_->text(), String("007"));
    // 71 is padded; 3 stays below the minimum when padded and falls back.
    const struct {
        const char* typed;
        const char* committed;
    } cases[] = {{"71", "071"}, {"3", "071"}, {"", "071"}};
    for (const auto& c : cases) {
        edit_->Clear();
        type(c.typed);
        loseFocus();
        EXPECT_EQ(edit_->text(), String(c.committed)) << c.typed;
        EXPECT_EQ(edit_->committedText(), String(c.committed)) << c.typed;
    }
}

TEST_F(WxTextEdit, CtrlBackspaceDeletesThePreviousWord) {
    // Other modifiers leave the key to the native control.
    const struct {
        const char* text;
        int modifiers;
        const char* left;
    } cases[] = {{"hello world", wxMOD_CONTROL, "hello "},
                 {"hello  ", wxMOD_CONTROL, ""},
                 {"hello", wxMOD_CONTROL, ""},
                 {"", wxMOD_CONTROL, ""},
                 {"hello world", wxMOD_CONTROL | wxMOD_SHIFT, "hello world"},
                 {"hello world", wxMOD_NONE, "hello world"}};
    for (const auto& c : cases) {
        edit_->setText(String(c.text));
        edit_->SetInsertionPointEnd();
        const bool passedOn = press(WXK_BACK, c.modifiers);
        EXPECT_EQ(edit_->text(), String(c.left)) << c.text << " " << c.modifiers;
        EXPECT_EQ(passedOn, c.modifiers != wxMOD_CONTROL) << c.text << " " << c.modifiers;
    }
}

TEST_F(WxTextEdit, DestroyCommitsFirst) {
    type("d");
    log_.clear();
    GuardedPtr<TextEdit> watched(edit_);
    edit_->Destroy();
    EXPECT_EQ(log_, (Log{"committed abcd", "committedChanged abcd"}));
    EXPECT_FALSE(watched);
}

TEST_F(WxTextEdit, CloseCommitsAndDestroysLater) {
    type("d");
    log_.clear();
    GuardedPtr<TextEdit> watched(edit_);
    EXPECT_TRUE(edit_->Close());
    EXPECT_EQ(log_, (Log{"committed abcd", "committedChanged abcd"}));
    EXPECT_TRUE(watched);
    EXPECT_TRUE(testing::runEventLoopUntil([&] { return !watched; }));
}

TEST_F(WxTextEdit, DataTransferCommits) {
    type("d");
    log_.clear();
    EXPECT_TRUE(edit_->TransferDataFromWindow());
    EXPECT_EQ(log_, (Log{"committed abcd", "committedChanged abcd"}));
}

TEST_F(WxTextEdit, ASlotMayDestroyTheEdit) {
    type("d");
    log_.clear();
    edit_->textCommitted.connect([this] { edit_->Destroy(); });
    GuardedPtr<TextEdit> watched(edit_);
    edit_->commit();
    EXPECT_FALSE(watched);
    EXPECT_EQ(log_, Log{"committed abcd"});
}

TEST_F(WxTextEdit, KeysReportLengthAndSelectionLater) {
    Log changes;
    edit_->lengthChanged.connect(
        [&](int before, int after) { changes.push_back(std::to_string(before) + "->" + std::to_string(after)); });
    edit_->selectionChanged.connect([&] { changes.push_back("selection"); });
    type("d");
    press('d');
    settle();
    type("e");
    press('e');
    settle();
    edit_->SetSelection(0, 2);
    press(WXK_SHIFT);
    settle();
    EXPECT_EQ(changes, (Log{"-1->4", "4->5", "selection"}));
}

// Counts the lines the wheel scrolls.
class WheelEdit : public TextEdit {
public:
    using TextEdit::TextEdit;
    bool ScrollLines(int lines) override {
        scrolled += lines;
        return true;
    }
    int scrolled = 0;
};

TEST_F(WxTextEdit, TheWheelScrollsMultiLineEditsByWholeLines) {
    const struct {
        long style;
        int scrolled;
        bool passedOn;
    } cases[] = {{wxTE_MULTILINE, -1, false}, {0, 0, true}};
    for (const auto& c : cases) {
        auto* edit = new WheelEdit(panel_, String("one\ntwo\nthree"), c.style);
        bool passedOn = false;
        for (int i = 0; i < 3; ++i) {
            wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
            wheel.SetEventObject(edit);
            wheel.m_wheelRotation = 40;
            wheel.m_wheelDelta = 120;
            edit->GetEventHandler()->ProcessEvent(wheel);
            passedOn = wheel.GetSkipped();
        }
        EXPECT_EQ(edit->scrolled, c.scrolled) << c.style;
        EXPECT_EQ(passedOn, c.passedOn) << c.style;
        edit->Destroy();
    }
}

TEST_F(WxTextEdit, TheCaretStartsAtTheEnd) {
    auto* edit = new TextEdit(panel_, String("a rather long text"));
    settle();
    EXPECT_EQ(edit->GetInsertionPoint(), edit->GetLastPosition());
    EXPECT_EQ(edit->GetStringSelection(), "");
}

TEST_F(WxTextEdit, FocusFlagsAndStyle) {
    EXPECT_TRUE(edit_->AcceptsFocusFromKeyboard());
    edit_->changeStyle(0, wxTE_READONLY);
    EXPECT_FALSE(edit_->AcceptsFocusFromKeyboard());
    edit_->setFocusable(false);
    EXPECT_FALSE(edit_->AcceptsFocus());
    EXPECT_TRUE(edit_->HasFlag(wxTE_PROCESS_ENTER));
}

TEST_F(WxTextEdit, PasswordMasksTheText) {
    using GetVisibility = int (*)(void* entry);
    const auto visible = reinterpret_cast<GetVisibility>(::dlsym(RTLD_DEFAULT, "gtk_entry_get_visibility"));
    ASSERT_NE(visible, nullptr);
    for (const bool on : {true, false}) {
        edit_->setPassword(on);
        EXPECT_EQ(edit_->HasFlag(wxTE_PASSWORD), on);
        EXPECT_EQ(visible(edit_->GetHandle()) == 0, on);
        EXPECT_EQ(edit_->text(), String("abc"));
    }
}

TEST_F(WxTextEdit, DarkThemeColoursAndBorder) {
    App::setDarkTheme(true);
    auto* dark = new TextEdit(panel_, String("dark"));
    auto* multiLine = new TextEdit(panel_, String("dark"), wxTE_MULTILINE);
    EXPECT_EQ(dark->GetBackgroundColour(), getThemeColour(5));
    EXPECT_EQ(dark->GetForegroundColour(), getThemeColour(8));
    EXPECT_EQ(dark->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_SIMPLE);
    const struct {
        TextEdit* edit;
        bool enabled;
        int colour;
    } cases[] = {{dark, false, 15}, {dark, true, 5}, {multiLine, false, 5}};
    for (const auto& c : cases) {
        c.edit->Enable(c.enabled);
        EXPECT_EQ(c.edit->GetBackgroundColour(), getThemeColour(c.colour)) << c.enabled << " " << c.colour;
    }
    App::setDarkTheme(false);
    EXPECT_NE(edit_->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_SIMPLE);
    edit_->Enable(false);
    EXPECT_NE(edit_->GetBackgroundColour(), getThemeColour(15));
}

TEST_F(WxTextEdit, FrameMarginsFollowTheBorder) {
    const struct {
        long style;
        TextEdit::Margins margins;
    } cases[] = {{wxBORDER_NONE, {-3, 2, 0, 0}}, {wxBORDER_SIMPLE, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        auto* edit = new TextEdit(panel_, String(), c.style);
        edit->setMargins(4, 4, 4, 4);
        edit->applyFrameMargins();
        EXPECT_EQ(edit->GetMargins(), wxPoint(std::max(c.margins.left, 0), c.margins.top));
        EXPECT_EQ(edit->margins().left, c.margins.left);
        EXPECT_EQ(edit->margins().top, c.margins.top);
        EXPECT_EQ(edit->margins().right, c.margins.right);
        edit->Destroy();
    }
}

}  // namespace
}  // namespace vorn::gui::wx
