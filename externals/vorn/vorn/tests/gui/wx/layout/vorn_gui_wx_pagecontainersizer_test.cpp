#include "vorn/gui/wx/layout/vorn_gui_wx_pagecontainersizer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace vorn::gui::wx {
namespace {

TEST(WxPageContainerSizer, EnablingReachesWindowsAndNestedContainersOnly) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    auto* page = new wxPanel(frame);
    auto* nestedPage = new wxPanel(frame);
    auto* plainPage = new wxPanel(frame);
    auto* outer = new PageContainerSizer;
    auto* nested = new PageContainerSizer;
    auto* plain = new wxBoxSizer(wxVERTICAL);
    nested->Add(nestedPage);
    plain->Add(plainPage);
    outer->Add(page);
    wxSizerItem* spacer = outer->AddSpacer(3);
    outer->Add(nested);
    outer->Add(plain);
    frame->SetSizer(outer);

    EXPECT_TRUE(outer->isEnabled());
    outer->setEnabled(false);
    EXPECT_FALSE(outer->isEnabled());
    EXPECT_FALSE(page->IsEnabled());
    EXPECT_FALSE(nested->isEnabled());
    EXPECT_FALSE(nestedPage->IsEnabled());
    EXPECT_TRUE(plainPage->IsEnabled());
    EXPECT_TRUE(spacer->IsShown());

    outer->setEnabled(true);
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_TRUE(nestedPage->IsEnabled());
    frame->Destroy();
}

TEST(WxPageContainerSizer, MinimumIsTheLargestPage) {
    PageContainerSizer sizer;
    EXPECT_EQ(sizer.CalcMin(), wxSize(0, 0));
    sizer.Add(30, 5);
    sizer.Add(10, 20);
    sizer.GetItem(size_t(0))->Show(false);
    EXPECT_EQ(sizer.CalcMin(), wxSize(30, 20));
}

}  // namespace
}  // namespace vorn::gui::wx
