#include "vorn/gui/wx/layout/vorn_gui_wx_pagecontainersizer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <vector>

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
    outer->AddSpacer(3);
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

// Three window pages in a frame, none current yet.
struct PageContainerSizerPages : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(300, 200));
        sizer = new PageContainerSizer;
        for (wxWindow*& page : pages) {
            page = new wxPanel(frame);
            sizer->addWindowPage(page);
        }
        frame->SetSizer(sizer);
    }
    void TearDown() override { frame->Destroy(); }
    std::vector<bool> shown() const {
        std::vector<bool> result;
        for (wxWindow* page : pages) {
            result.push_back(page->IsShown());
        }
        return result;
    }

    wxFrame* frame = nullptr;
    PageContainerSizer* sizer = nullptr;
    wxWindow* pages[3] = {};
};

TEST_F(PageContainerSizerPages, OnlyTheCurrentPageIsShownAndEveryPageFillsTheArea) {
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(sizer->AreAnyItemsShown());
    sizer->setCurrentWindow(pages[1]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(sizer->AreAnyItemsShown());
    sizer->setCurrentWindow(pages[2]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    sizer->SetDimension(wxPoint(4, 6), wxSize(120, 80));
    for (wxWindow* page : pages) {
        EXPECT_EQ(page->GetRect(), wxRect(4, 6, 120, 80));
    }

    auto* stranger = new wxPanel(frame);
    sizer->setCurrentWindow(stranger);
    EXPECT_EQ(sizer->currentItem(), nullptr);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(PageContainerSizerPages, RemovingTheCurrentPageLeavesNoneCurrent) {
    using Removal = std::function<void(PageContainerSizer&, wxWindow*)>;
    const Removal removals[] = {
        [](PageContainerSizer& s, wxWindow* w) { s.Detach(w); },
        [](PageContainerSizer& s, wxWindow*) { s.Detach(0); },  // the first page
        [](PageContainerSizer& s, wxWindow* w) { s.Replace(w, new wxPanel(w->GetParent())); },
        [](PageContainerSizer& s, wxWindow*) { s.Clear(false); },
    };
    for (const Removal& remove : removals) {
        sizer->Clear(false);
        for (wxWindow* page : pages) {
            sizer->addWindowPage(page);
        }
        sizer->setCurrentWindow(pages[0]);
        remove(*sizer, pages[0]);
        EXPECT_EQ(sizer->currentItem(), nullptr);
        EXPECT_FALSE(sizer->AreAnyItemsShown());
    }
}

TEST_F(PageContainerSizerPages, HidingAllItemsKeepsLaterCurrentPagesHidden) {
    sizer->setCurrentWindow(pages[0]);
    sizer->ShowItems(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    sizer->setCurrentWindow(pages[1]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    sizer->ShowItems(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(PageContainerSizerPages, PagesAddedToADisabledSizerStartDisabled) {
    sizer->setEnabled(false);
    auto* late = new wxPanel(frame);
    sizer->addWindowPage(late);
    EXPECT_FALSE(late->IsEnabled());
    auto* nested = new PageContainerSizer;
    sizer->addSizerPage(nested);
    EXPECT_FALSE(nested->isEnabled());
}

}  // namespace
}  // namespace vorn::gui::wx
