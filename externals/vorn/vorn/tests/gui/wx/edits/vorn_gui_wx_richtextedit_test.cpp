#include "vorn/gui/wx/edits/vorn_gui_wx_richtextedit.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {
namespace {

using Log = std::vector<std::string>;

class WxRichTextEdit : public ::testing::Test {
protected:
    void SetUp() override { makeEdit(); }
    void TearDown() override { frame_->Destroy(); }

    void makeEdit() {
        edit_ = new RichTextEdit(frame_, String("start"));
        edit_->textEdited.connect([this](const String& t) { log_.push_back("edited " + toUtf8(t)); });
        edit_->textCommitted.connect([this](const String& t) { log_.push_back("committed " + toUtf8(t)); });
        edit_->focusLost.connect([this] { log_.push_back("focusLost"); });
    }

    void type(const char* text) {
        edit_->SetInsertionPointEnd();
        edit_->WriteText(text);
    }

    void loseFocus() {
        wxFocusEvent event(wxEVT_KILL_FOCUS, edit_->GetId());
        event.SetEventObject(edit_);
        edit_->ProcessWindowEvent(event);
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "rich text");
    RichTextEdit* edit_ = nullptr;
    Log log_;
};

TEST_F(WxRichTextEdit, TypingIsReportedAtOnceAndCommittedOnFocusLoss) {
    type("a");
    type("b");
    type("c");
    EXPECT_EQ(log_, (Log{"edited starta", "edited startab", "edited startabc"}));
    loseFocus();
    loseFocus();
    EXPECT_EQ(log_, (Log{"edited starta", "edited startab", "edited startabc", "committed startabc", "focusLost",
                         "focusLost"}));
}

TEST_F(WxRichTextEdit, ProgrammaticTextIsNotPending) {
    edit_->SetValue("set");
    loseFocus();
    EXPECT_EQ(log_, Log{"focusLost"});
    EXPECT_EQ(edit_->value(), String("set"));
    type("!");
    EXPECT_EQ(log_, (Log{"focusLost", "edited set!"}));
}

TEST_F(WxRichTextEdit, EveryEndOfEditingCommitsAPendingChange) {
    const struct {
        const char* name;
        void (*end)(RichTextEdit&);
        bool destroys;
    } cases[] = {{"transfer", [](RichTextEdit& e) { e.TransferDataFromWindow(); }, false},
                 {"destroy", [](RichTextEdit& e) { e.Destroy(); }, true},
                 {"close", [](RichTextEdit& e) { e.Close(); }, true}};
    for (const auto& c : cases) {
        makeEdit();
        log_.clear();
        type("x");
        GuardedPtr<RichTextEdit> watched(edit_);
        c.end(*edit_);
        EXPECT_EQ(log_, (Log{"edited startx", "committed startx"})) << c.name;
        if (c.destroys) {
            EXPECT_TRUE(testing::runEventLoopUntil([&] { return !watched; })) << c.name;
        }
    }
}

TEST_F(WxRichTextEdit, AtLeastSixLinesHighAndClearKeepsIt) {
    const int minimum = edit_->GetMinSize().y;
    EXPECT_GE(minimum, 6 * edit_->GetCharHeight() - 6);
    edit_->Clear();
    EXPECT_EQ(edit_->GetMinSize().y, minimum);
    EXPECT_TRUE(edit_->value().isEmpty());
}

TEST_F(WxRichTextEdit, DarkThemeColoursTheText) {
    App::setDarkTheme(true);
    auto* dark = new RichTextEdit(frame_, String("dark"));
    App::setDarkTheme(false);
    EXPECT_EQ(dark->GetBackgroundColour(), getThemeColour(5));
    EXPECT_EQ(dark->GetBasicStyle().GetTextColour(), getThemeColour(8));
}

}  // namespace
}  // namespace vorn::gui::wx
