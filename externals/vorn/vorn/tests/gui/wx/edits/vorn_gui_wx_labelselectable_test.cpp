#include "vorn/gui/wx/edits/vorn_gui_wx_labelselectable.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>

#include "../shell/vorn_gui_wx_shelltestsupport.h"
#include "testsupport/wx/vorn_wxtestsupport.h"

namespace vorn::gui::wx {
namespace {

wxString clipboardText() {
    wxTextDataObject data;
    if (wxTheClipboard->Open()) {
        wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
    }
    return data.GetText();
}

TEST(WxLabelSelectable, CopiesTheSelectionOrTheWholeText) {
    testing::ClipboardLock lock;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "label");
    auto* label = new LabelSelectable(frame, String("some label text"));
    EXPECT_FALSE(label->IsEditable());
    EXPECT_FALSE(label->AcceptsFocusFromKeyboard());
    EXPECT_EQ(label->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_NONE);
    const struct {
        long from;
        long to;
        void (LabelSelectable::*copy)() const;
        const char* copied;
    } cases[] = {{0, 0, &LabelSelectable::copySelection, "some label text"},
                 {0, 4, &LabelSelectable::copySelection, "some"},
                 {5, 10, &LabelSelectable::copyAll, "some label text"}};
    for (const auto& c : cases) {
        label->SetSelection(c.from, c.to);
        (label->*c.copy)();
        EXPECT_EQ(clipboardText(), c.copied) << c.from << ".." << c.to;
    }
    frame->Destroy();
}

TEST(WxLabelSelectable, TheContextMenuCopiesWhileTheLabelLives) {
    testing::ClipboardLock lock;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "label");
    auto* label = new LabelSelectable(frame, String("menu text"));
    label->SetSelection(0, 4);
    const std::unique_ptr<wxMenu> menu = label->contextMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    const wxMenuItem* copy = menu->FindItemByPosition(0);
    const wxMenuItem* copyAll = menu->FindItemByPosition(1);
    EXPECT_EQ(copy->GetId(), wxID_COPY);
    EXPECT_EQ(copy->GetItemLabel(), "Copy\tCtrl-C");
    EXPECT_EQ(copy->GetHelp(), "Copy selected text");
    EXPECT_EQ(copyAll->GetItemLabel(), "Copy All");
    EXPECT_EQ(copyAll->GetHelp(), "Copy all text");
    const auto choose = [&menu](const wxMenuItem* item) {
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        menu->ProcessEvent(event);
    };
    choose(copy);
    EXPECT_EQ(clipboardText(), "menu");
    choose(copyAll);
    EXPECT_EQ(clipboardText(), "menu text");
    label->Destroy();
    copyTextToClipboard(String("before"));
    choose(copy);
    EXPECT_EQ(clipboardText(), "before");
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
