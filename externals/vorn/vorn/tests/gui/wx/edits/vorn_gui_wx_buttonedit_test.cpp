#include "vorn/gui/wx/edits/vorn_gui_wx_buttonedit.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <algorithm>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_labelselectable.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_richtextedit.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {
namespace {

class WxButtonEdit : public ::testing::Test {
protected:
    void TearDown() override { frame_->Destroy(); }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "button edit");
};

TEST_F(WxButtonEdit, TheButtonsClickReachesItsSignal) {
    auto* edit = new ButtonEdit(frame_, String("value"), "...");
    int clicks = 0;
    edit->button()->clicked.connect([&] { ++clicks; });
    wxCommandEvent click(wxEVT_BUTTON, edit->button()->GetId());
    click.SetEventObject(edit->button());
    edit->button()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->value(), String("value"));
}

TEST_F(WxButtonEdit, ButtonWidthFollowsItsLabel) {
    const int height = defaultFontHeight();
    const wxString labels[] = {"...", "A rather long chooser label"};
    for (const wxString& label : labels) {
        auto* edit = new ButtonEdit(frame_, String(), label);
        const int expected = std::max(height, textWidth(*defaultFontScreenDC(), label)) + 8;
        EXPECT_EQ(edit->button()->GetMinSize(), wxSize(expected, height + 8)) << label;
        EXPECT_EQ(edit->edit()->GetMinSize(), wxSize(2, height + 8)) << label;
        edit->SetSize(400, height + 8);
        edit->Layout();
        EXPECT_EQ(edit->edit()->GetSize().x + edit->button()->GetSize().x, 400) << label;
        edit->Destroy();
    }
}

TEST_F(WxButtonEdit, ValueTipAndFontReachTheEdit) {
    auto* edit = new ButtonEdit(frame_, String("a"), "...");
    edit->setValue(String("b"));
    EXPECT_EQ(edit->value(), String("b"));
    EXPECT_EQ(edit->edit()->committedText(), String("b"));
    edit->SetToolTip("tip");
    ASSERT_NE(edit->edit()->GetToolTip(), nullptr);
    EXPECT_EQ(edit->edit()->GetToolTip()->GetTip(), "tip");
    edit->UnsetToolTip();
    EXPECT_EQ(edit->edit()->GetToolTip(), nullptr);
    const wxFont font = wxFont(wxFontInfo(15).Bold());
    EXPECT_TRUE(edit->SetFont(font));
    EXPECT_EQ(edit->edit()->GetFont(), font);
    EXPECT_EQ(edit->button()->GetFont(), font);
}

// One look at the family: edits, a selectable label, an edit with a
// chooser button and a rich-text edit.
TEST_F(WxButtonEdit, Screenshot) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* plain = new TextEdit(frame_, String("A text edit"));
    auto* multiple = new TextEdit(frame_, String("x"));
    multiple->showMultiple();
    sizer->Add(plain, 0, wxEXPAND | wxALL, 4);
    sizer->Add(multiple, 0, wxEXPAND | wxALL, 4);
    sizer->Add(new LabelSelectable(frame_, String("A selectable label")), 0, wxEXPAND | wxALL, 4);
    sizer->Add(new ButtonEdit(frame_, String("/home/user/file.txt"), "..."), 0, wxEXPAND | wxALL, 4);
    sizer->Add(new RichTextEdit(frame_, String("Rich text\nover several lines")), 1, wxEXPAND | wxALL, 4);
    frame_->SetSizer(sizer);
    frame_->SetClientSize(360, 320);
    frame_->Show();
    EXPECT_FALSE(testing::writeScreenshot(*frame_, "edits").empty());
}

}  // namespace
}  // namespace vorn::gui::wx
