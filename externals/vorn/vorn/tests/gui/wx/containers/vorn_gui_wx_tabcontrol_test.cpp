#include "vorn/gui/wx/containers/vorn_gui_wx_tabcontrol.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabbar.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_pagecontainersizer.h"

namespace vorn::gui::wx {
namespace {

struct TabControlFixture : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "tab control", wxDefaultPosition, wxSize(400, 300));
        const int style = TabControl::plainBar | TabControl::flatLook;
        control = new TabControl(frame, style);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(control, 1, wxEXPAND);
        frame->SetSizer(sizer);
        for (const char* label : {"Receive", "Request", "Transmit"}) {
            wxWindow* page = new wxPanel(frame);
            pages.push_back(page);
            control->addWindow(page, TabEntry(label));
        }
        control->currentWindowChanged.connect([this](wxWindow* window) { shownWindows.push_back(window); });
        frame->Show();
        frame->Layout();
    }
    void TearDown() override {
        if (frame != nullptr) {
            frame->Destroy();
        }
    }

    wxFrame* frame = nullptr;
    TabControl* control = nullptr;
    std::vector<wxWindow*> pages;
    std::vector<wxWindow*> shownWindows;
};

TEST_F(TabControlFixture, TheFirstPageIsCurrentAndSelectingSwitchesPages) {
    EXPECT_EQ(control->currentPage(), TabPage(pages[0]));
    EXPECT_EQ(control->pageCount(), 3);
    for (wxWindow* page : pages) {
        EXPECT_EQ(page->GetParent(), control->content());
    }
    struct Case {
        int select;
        bool found;
        int expectedCurrent;
    };
    const Case cases[] = {{2, true, 2}, {1, true, 1}, {-1, false, 1}};
    wxPanel stranger(frame);
    for (const Case& c : cases) {
        const bool found = c.select >= 0 ? control->selectWindow(pages[static_cast<size_t>(c.select)])
                                         : control->selectWindow(&stranger);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(control->currentIndex(), c.expectedCurrent);
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i]->IsShown(), static_cast<int>(i) == c.expectedCurrent);
        }
    }
    EXPECT_EQ(shownWindows, (std::vector<wxWindow*>{pages[2], pages[1]}));
    control->setCurrentIndex(0);
    EXPECT_TRUE(pages[0]->IsShown());
    EXPECT_EQ(pages[0]->GetSize().x, control->content()->GetClientSize().x - 2);  // the flat look's border
}

TEST_F(TabControlFixture, TheCloseButtonReachesTheFirstListenerOrClosesClosablePages) {
    enum Listener { none, pageListener, windowListener };
    struct Case {
        Listener listener;
        bool closable;
        bool removed;
    };
    const Case cases[] = {
        {none, true, true},
        {none, false, false},
        {pageListener, true, false},
        {windowListener, true, false},
    };
    for (const Case& c : cases) {
        TearDown();
        pages.clear();
        SetUp();
        TabEntry entry("Closing");
        entry.closable = c.closable;
        auto* page = new wxPanel(frame);
        control->addWindow(page, entry);
        control->selectWindow(page);
        std::vector<TabPage> pageRequests;
        std::vector<wxWindow*> windowRequests;
        if (c.listener == pageListener) {
            control->closePageRequested.connect([&](TabPage p) { pageRequests.push_back(p); });
        }
        if (c.listener != none) {
            control->closeWindowRequested.connect([&](wxWindow* w) { windowRequests.push_back(w); });
        }
        wxWeakRef<wxWindow> watched(page);
        control->tabBar()->requestCloseOfCurrent();
        EXPECT_EQ(!watched, c.removed);
        EXPECT_EQ(control->pageCount(), c.removed ? 3 : 4);
        EXPECT_EQ(pageRequests.size(), c.listener == pageListener ? 1u : 0u);
        EXPECT_EQ(windowRequests.size(), c.listener == windowListener ? 1u : 0u);
    }
}

TEST_F(TabControlFixture, RemovingAPageSelectsItsNeighbourAndSurvivesAListenerThatDestroysTheControl) {
    control->selectWindow(pages[1]);
    std::vector<wxWindow*> removed;
    control->windowRemoved.connect([&](wxWindow* w) { removed.push_back(w); });
    control->removePage(pages[1]);
    EXPECT_EQ(removed, (std::vector<wxWindow*>{pages[1]}));
    EXPECT_EQ(control->currentPage(), TabPage(pages[2]));
    EXPECT_TRUE(pages[2]->IsShown());

    wxWeakRef<wxWindow> last(pages[2]);
    control->pageRemoved.connect([this](TabPage) { control->Destroy(); });
    control->removePage(pages[2]);  // must not touch the dead control
    EXPECT_FALSE(last);
}

TEST_F(TabControlFixture, SizerPagesTakeOnlyTheirOutsideWindows) {
    auto* inside = new wxPanel(control->content());
    auto* outside = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* nested = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(outside);
    sizer->Add(nested);
    nested->Add(inside);
    control->addPage(TabPage(sizer), TabEntry("Sizer"), -1);
    EXPECT_EQ(outside->GetParent(), control->content());
    EXPECT_EQ(inside->GetParent(), control->content());

    EXPECT_TRUE(control->selectPage(TabPage(sizer)));
    EXPECT_EQ(shownWindows.back(), nullptr);
    EXPECT_TRUE(outside->IsShown());
    control->removePage(TabPage(sizer));
    EXPECT_EQ(control->pageSizer()->GetItem(sizer), nullptr);
}

TEST_F(TabControlFixture, HiddenPagesAreReported) {
    int changes = 0;
    control->tabsChanged.connect([&] { ++changes; });
    control->setPageHidden(pages[1], true);
    EXPECT_TRUE(control->isPageHidden(pages[1]));
    EXPECT_FALSE(control->isPageHidden(pages[0]));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vorn::gui::wx
