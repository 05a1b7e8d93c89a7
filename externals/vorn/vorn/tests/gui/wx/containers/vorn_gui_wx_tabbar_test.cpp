#include "vorn/gui/wx/containers/vorn_gui_wx_tabbar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_themedicons.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabbarpainter.h"

namespace vorn::gui::wx {
namespace {

// A shown bar in a frame with page windows to put into tabs.
struct TabBarFixture : ::testing::Test {
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxDefaultPosition, wxSize(600, 120));
        bar = new TabBar(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxEXPAND);
        frame->SetSizer(sizer);
        for (int i = 0; i < 6; ++i) {
            pages.push_back(new wxPanel(frame));
        }
        bar->currentPageChanged.connect([this](TabPage page) { selections.push_back(page); });
        frame->Show();
        frame->Layout();
    }
    void TearDown() override { frame->Destroy(); }

    void addTabs(int count) {
        for (int i = 0; i < count; ++i) {
            bar->addWindowTab(pages[static_cast<size_t>(i)], TabEntry(String::fromUtf8(labels[i])));
        }
        settle();
    }
    void settle() {
        ASSERT_TRUE(testing::runEventLoopUntil([this] { return !bar->isAnimating(); }));
    }
    // The page windows in the order the current group shows them.
    std::vector<wxWindow*> order() const {
        std::vector<wxWindow*> result;
        for (wxWindow* page : pages) {
            const int index = bar->indexOf(page);
            if (index >= 0) {
                result.resize(std::max(result.size(), static_cast<size_t>(index + 1)));
                result[static_cast<size_t>(index)] = page;
            }
        }
        return result;
    }
    void mouse(wxEventType type, const wxPoint& point) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetEventObject(bar);
        event.m_leftDown = type != wxEVT_LEFT_UP;
        bar->ProcessWindowEvent(event);
    }
    wxPoint centreOf(wxWindow* page) const {
        const wxRect rect = bar->tabRect(page);
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    static constexpr const char* labels[] = {"Receive", "Request", "Transmit", "Gauges", "Alarms", "Channels"};
    wxFrame* frame = nullptr;
    TabBar* bar = nullptr;
    std::vector<wxWindow*> pages;
    std::vector<TabPage> selections;
};

TEST_F(TabBarFixture, SelectionFollowsInsertsAndRemovals) {
    addTabs(3);
    EXPECT_TRUE(bar->currentPage().isEmpty());  // inserting selects nothing
    EXPECT_TRUE(selections.empty());
    bar->setCurrentIndex(99);
    EXPECT_EQ(bar->currentPage(), TabPage(pages[2]));
    bar->removeTab(pages[2]);  // the selected last tab: the new last one follows
    EXPECT_EQ(bar->currentPage(), TabPage(pages[1]));
    bar->setCurrentIndex(-5);
    EXPECT_EQ(bar->currentIndex(), 0);
    bar->removeTab(pages[0]);
    EXPECT_EQ(bar->currentPage(), TabPage(pages[1]));
    bar->removeTab(pages[1]);
    EXPECT_TRUE(bar->currentPage().isEmpty());
    ASSERT_FALSE(selections.empty());
    EXPECT_TRUE(selections.back().isEmpty());
    EXPECT_EQ(bar->tabCount(), 0);
}

TEST_F(TabBarFixture, AListenerMayDestroyTheBar) {
    struct Case {
        const char* what;
        std::function<void(TabBarFixture&)> connect;
        std::function<void(TabBarFixture&)> act;
    };
    const auto destroyOnSelection = [](TabBarFixture& f) {
        f.bar->currentPageChanged.connect([&f] { f.bar->Destroy(); });
    };
    const Case cases[] = {
        {"removing the selected tab", destroyOnSelection, [](TabBarFixture& f) { f.bar->removeTab(f.pages[0]); }},
        {"clicking a tab", destroyOnSelection,
         [](TabBarFixture& f) { f.mouse(wxEVT_LEFT_DOWN, f.centreOf(f.pages[1])); }},
        {"adding a tab", [](TabBarFixture& f) { f.bar->pageAdded.connect([&f] { f.bar->Destroy(); }); },
         [](TabBarFixture& f) { f.bar->addWindowTab(f.pages[5], TabEntry("Late")); }},
        {"removing any tab", [](TabBarFixture& f) { f.bar->pageRemoved.connect([&f] { f.bar->Destroy(); }); },
         [](TabBarFixture& f) { f.bar->removeTab(f.pages[1]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        pages.clear();
        SetUp();
        addTabs(3);
        bar->setCurrentIndex(0);
        wxWeakRef<TabBar> watched(bar);
        c.connect(*this);
        c.act(*this);
        EXPECT_FALSE(watched);
    }
}

TEST_F(TabBarFixture, OperationsOnUnknownPagesChangeNothing) {
    addTabs(2);
    wxPanel stranger(frame);
    EXPECT_FALSE(bar->selectPage(&stranger));
    EXPECT_EQ(bar->indexOf(&stranger), -1);
    EXPECT_TRUE(bar->isTabHidden(&stranger));
    EXPECT_TRUE(bar->entry(&stranger).label.isEmpty());
    bar->removeTab(&stranger);
    EXPECT_EQ(bar->tabCount(), 2);
}

TEST_F(TabBarFixture, InsertingAtAnIndexPlacesTheTabThere) {
    addTabs(2);
    bar->insertTab(pages[2], TabEntry("Middle"), 1);
    bar->insertTab(pages[3], TabEntry("End"), 7);
    EXPECT_EQ(order(), (std::vector<wxWindow*>{pages[0], pages[2], pages[1], pages[3]}));
    EXPECT_EQ(bar->page(1), TabPage(pages[2]));  // allTabs follows the display order
    EXPECT_EQ(bar->entry(pages[2]).page, TabPage(pages[2]));

    bar->setEntry(1, TabEntry("Renamed"));
    EXPECT_EQ(bar->entryAt(1).label, String("Renamed"));
    EXPECT_EQ(bar->entryAt(1).page, TabPage(pages[2]));  // the tab keeps its page
    EXPECT_TRUE(bar->entryAt(9).label.isEmpty());
}

TEST_F(TabBarFixture, DraggingATabPastItsNeighboursCentreSwapsThem) {
    struct Case {
        double widths;  // how far the pointer moves, in tab widths of the first tab
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0.2, {0, 1, 2}}, {1.1, {1, 0, 2}}, {-3.0, {1, 0, 2}},  // back to the front, and no further than the tab area
    };
    bar->setDragEnabled(true);
    addTabs(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        const std::vector<wxWindow*> before = order();
        const wxPoint start = centreOf(pages[0]);
        const int distance = static_cast<int>(c.widths * bar->tabRect(pages[0]).width);
        mouse(wxEVT_LEFT_DOWN, start);
        EXPECT_EQ(bar->currentPage(), TabPage(pages[0]));
        for (int moved = 0; moved != distance;) {
            moved += std::clamp(distance - moved, -4, 4);
            mouse(wxEVT_MOTION, start + wxPoint(moved, 0));
            EXPECT_GE(bar->tabRect(pages[0]).x, bar->buttonRect(TabBar::scrollLeft).GetRight());
        }
        mouse(wxEVT_LEFT_UP, start + wxPoint(distance, 0));
        settle();
        std::vector<wxWindow*> expected;
        for (int index : c.expected) {
            expected.push_back(before[static_cast<size_t>(index)]);
        }
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(bar->page(bar->indexOf(pages[0])), TabPage(pages[0]));
    }
}

TEST_F(TabBarFixture, DraggingIsOffUnlessEnabled) {
    addTabs(3);
    const wxPoint start = centreOf(pages[0]);
    mouse(wxEVT_LEFT_DOWN, start);
    for (int moved = 4; moved <= 200; moved += 4) {
        mouse(wxEVT_MOTION, start + wxPoint(moved, 0));
    }
    mouse(wxEVT_LEFT_UP, start + wxPoint(200, 0));
    settle();
    EXPECT_EQ(order(), (std::vector<wxWindow*>{pages[0], pages[1], pages[2]}));
}

TEST_F(TabBarFixture, GroupsShowTheirOwnTabsAndSelectingAPageSwitchesGroup) {
    addTabs(2);
    bar->setCurrentIndex(1);
    TabGroup* second = bar->addGroup("Second");
    EXPECT_EQ(bar->groupCount(), 2);
    EXPECT_EQ(bar->group(1), second);
    bar->setCurrentGroup(second);
    EXPECT_TRUE(bar->currentPage().isEmpty());
    bar->addWindowTab(pages[3], TabEntry("Other"));
    bar->addWindowTab(pages[4], TabEntry("More"));
    bar->setCurrentIndex(1);
    EXPECT_EQ(order(), (std::vector<wxWindow*>{pages[3], pages[4]}));

    EXPECT_TRUE(bar->selectPage(pages[0]));
    EXPECT_EQ(bar->currentGroup(), bar->group(0));
    EXPECT_EQ(bar->currentPage(), TabPage(pages[0]));

    bar->selectGroupById(second->id);  // the group's own last tab comes back
    EXPECT_EQ(bar->currentPage(), TabPage(pages[4]));
    EXPECT_EQ(bar->page(0), TabPage(pages[0]));  // ungrouped tabs come first in the list
    EXPECT_EQ(bar->page(3), TabPage(pages[4]));

    int newGroupRequests = 0;
    bar->newGroupRequested.connect([&] { ++newGroupRequests; });
    bar->selectGroupById(bar->newGroupId());
    EXPECT_EQ(newGroupRequests, 1);
    EXPECT_EQ(bar->currentGroup(), second);
}

// The labels of a menu's items, "-" for a separator, a check mark for
// checked items, submenus in brackets.
std::string describe(const wxMenu& menu) {
    std::string text;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (!text.empty()) {
            text.append(" ");
        }
        if (item->IsSeparator()) {
            text.append("-");
            continue;
        }
        text.append(item->GetItemLabelText().utf8_string());
        if (item->IsCheckable() && item->IsChecked()) {
            text.append("*");
        }
        if (item->IsSubMenu()) {
            text.append("[").append(describe(*item->GetSubMenu())).append("]");
        }
    }
    return text;
}

TEST_F(TabBarFixture, TheGroupMenuOffersItsEntriesAndTheGroups) {
    TabGroup* second = bar->addGroup("Second");
    int newGroupRequests = 0;
    int manageRequests = 0;
    bar->newGroupRequested.connect([&] { ++newGroupRequests; });
    bar->manageGroupsRequested.connect([&] { ++manageRequests; });
    struct Case {
        bool newGroupEntry;
        bool manageEntry;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "New Group... Manage... - Ungrouped* Second"},
        {false, true, "Manage... - Ungrouped* Second"},
        {false, false, "Ungrouped* Second"},
    };
    for (const Case& c : cases) {
        bar->setNewGroupEntryShown(c.newGroupEntry);
        bar->setManageEntryShown(c.manageEntry);
        wxMenu menu;
        bar->fillGroupMenu(menu);
        EXPECT_EQ(describe(menu), c.expected);
    }
    bar->setNewGroupEntryShown(true);
    bar->setManageEntryShown(true);
    wxMenu menu;
    const TabBar::MenuActions actions = bar->fillGroupMenu(menu);
    ASSERT_EQ(actions.size(), 4u);
    actions[0]();
    actions[1]();
    EXPECT_EQ(newGroupRequests, 1);
    EXPECT_EQ(manageRequests, 1);
    actions[3]();
    EXPECT_EQ(bar->currentGroup(), second);
    wxMenu after;
    bar->fillGroupMenu(after);
    EXPECT_EQ(describe(after), "New Group... Manage... - Ungrouped Second*");
}

TEST_F(TabBarFixture, TheWindowListShowsTheGroupsTabsAndSelectsTheChosenOne) {
    addTabs(2);
    {
        wxMenu menu;
        bar->fillWindowList(menu);
        EXPECT_EQ(describe(menu), "Receive Request");
    }
    TabGroup* second = bar->addGroup("Second");
    bar->setCurrentGroup(second);
    bar->addWindowTab(pages[2], TabEntry("Other"));
    wxMenu menu;
    const TabBar::MenuActions actions = bar->fillWindowList(menu);
    EXPECT_EQ(describe(menu), "Other - Ungrouped[Receive Request] Second[Other]");
    EXPECT_EQ(menu.GetTitle(), "Second");
    ASSERT_EQ(actions.size(), 4u);
    actions[2]();  // Request, in the other group
    EXPECT_EQ(bar->currentGroup(), bar->group(0));
    EXPECT_EQ(bar->currentPage(), TabPage(pages[1]));
}

TEST_F(TabBarFixture, ScrollingStopsAtTheLastUsefulPosition) {
    frame->SetClientSize(220, 120);
    frame->Layout();
    addTabs(6);
    ASSERT_GT(bar->maxScrollIndex(), 0);
    bar->scrollBy(100);
    EXPECT_EQ(bar->scrollIndex(), bar->maxScrollIndex());
    bar->scrollBy(-100);
    EXPECT_EQ(bar->scrollIndex(), 0);

    bar->setCurrentIndex(5);  // the selected tab is scrolled into view
    settle();
    const wxRect last = bar->tabRect(pages[5]);
    EXPECT_LE(last.GetRight(), bar->buttonRect(TabBar::scrollRight).x);
}

TEST_F(TabBarFixture, HoldingAScrollButtonRepeatsUntilReleased) {
    frame->SetClientSize(220, 120);
    frame->Layout();
    addTabs(6);
    ASSERT_GE(bar->maxScrollIndex(), 3);
    const wxRect button = bar->buttonRect(TabBar::scrollRight);
    const wxPoint centre(button.x + button.width / 2, button.y + button.height / 2);
    TabItem* none = nullptr;
    ASSERT_EQ(bar->hitTest(centre, &none), TabBar::scrollRight);
    mouse(wxEVT_LEFT_DOWN, centre);
    EXPECT_EQ(bar->scrollIndex(), 1);  // one step at once
    EXPECT_TRUE(testing::runEventLoopUntil([this] { return bar->scrollIndex() >= 3; }));
    mouse(wxEVT_LEFT_UP, centre);
    const int released = bar->scrollIndex();
    testing::runEventLoopUntil([] { return false; }, std::chrono::milliseconds(900));
    EXPECT_EQ(bar->scrollIndex(), released);
}

TEST_F(TabBarFixture, TheToolTipNamesWhatThePointerRestsOn) {
    bar->setButtonShown(TabBar::closeButton, true);
    TabEntry entry("Tipped");
    entry.toolTip = "Tab tip";
    bar->addWindowTab(pages[0], entry);
    settle();
    const auto centreOfButton = [this](TabBar::Button button) {
        const wxRect rect = bar->buttonRect(button);
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    };
    struct Case {
        wxPoint point;
        const char* expected;
    };
    const Case cases[] = {
        {centreOfButton(TabBar::windowListButton), "Tabs..."},
        {centreOfButton(TabBar::closeButton), "Close Selected Tab"},
        {centreOfButton(TabBar::scrollLeft), "Scroll Left"},
        {centreOfButton(TabBar::scrollRight), "Scroll Right"},
        {centreOfButton(TabBar::groupButton), ""},
        {centreOf(pages[0]), "Tab tip"},
    };
    for (const Case& c : cases) {
        mouse(wxEVT_MOTION, c.point);
        EXPECT_EQ(bar->GetToolTipText().ToStdString(), c.expected);
    }
}

TEST_F(TabBarFixture, AHiddenTabKeepsItsPlaceButTakesNoRoom) {
    addTabs(3);
    bar->setTabHidden(pages[1], true);
    settle();
    EXPECT_TRUE(bar->isTabHidden(pages[1]));
    EXPECT_EQ(bar->indexOf(pages[1]), 1);
    EXPECT_EQ(bar->tabRect(pages[2]).x, bar->tabRect(pages[0]).x + bar->tabRect(pages[0]).width + 1);
    TabItem* hit = nullptr;
    bar->hitTest(bar->tabRect(pages[1]).GetTopLeft() + wxPoint(0, 2), &hit);
    EXPECT_NE(hit, nullptr);
    EXPECT_NE(hit->window, pages[1]);
}

TEST_F(TabBarFixture, TheCloseButtonActsOnlyWhenReleasedOverIt) {
    bar->setButtonShown(TabBar::closeButton, true);
    addTabs(2);
    bar->setCurrentIndex(0);
    std::vector<TabPage> closeRequests;
    bar->closePageRequested.connect([&](TabPage page) { closeRequests.push_back(page); });
    const wxRect button = bar->buttonRect(TabBar::closeButton);
    ASSERT_FALSE(button.IsEmpty());
    const wxPoint centre(button.x + button.width / 2, button.y + button.height / 2);

    mouse(wxEVT_LEFT_DOWN, centre);
    mouse(wxEVT_LEFT_UP, wxPoint(2, 2));
    EXPECT_TRUE(closeRequests.empty());

    mouse(wxEVT_LEFT_DOWN, centre);
    mouse(wxEVT_LEFT_UP, centre);
    EXPECT_EQ(closeRequests, (std::vector<TabPage>{pages[0]}));
    EXPECT_EQ(bar->tabCount(), 2);  // the bar removes nothing itself
}

TEST(TabPageValues, PagesAreEqualOnlyInKindAndPointer) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    EXPECT_EQ(TabPage(), TabPage());
    EXPECT_EQ(TabPage().window(), nullptr);
    EXPECT_EQ(TabPage().sizer(), nullptr);
    const TabPage window(frame);
    const TabPage sizer(reinterpret_cast<wxSizer*>(frame));  // same address, other kind
    EXPECT_NE(window, sizer);
    EXPECT_EQ(window.window(), frame);
    EXPECT_EQ(window.sizer(), nullptr);
    EXPECT_EQ(sizer.window(), nullptr);
    frame->Destroy();
}

TEST(TabBarPainting, WindowListIconsMarkTheSelectedTab) {
    wxImage red(4, 4);
    red.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 0);
    red.InitAlpha();
    red.SetAlpha(0, 0, 0);  // one transparent pixel shows what lies under it
    const wxBitmap icon(red);
    struct Case {
        bool selected;
        unsigned char frameAlpha;
        unsigned char borderAlpha;
        unsigned char underAlpha;
    };
    for (const Case& c : {Case{true, 255, 127, 127}, Case{false, 0, 0, 0}}) {
        const wxImage result = windowListIcon(icon, c.selected).ConvertToImage();
        ASSERT_EQ(result.GetSize(), wxSize(8, 8));
        EXPECT_EQ(result.GetAlpha(0, 0), c.frameAlpha);
        EXPECT_EQ(result.GetAlpha(1, 1), c.borderAlpha);
        EXPECT_EQ(result.GetAlpha(2, 2), c.underAlpha);
        EXPECT_EQ(result.GetAlpha(3, 3), 255);
        EXPECT_EQ(result.GetRed(3, 3), 255);
        EXPECT_EQ(result.GetBlue(3, 3), 0);
        if (c.selected) {
            EXPECT_EQ(result.GetBlue(1, 1), 0xA8);
        }
    }
    EXPECT_FALSE(windowListIcon(wxNullBitmap, true).IsOk());
}

TEST(TabBarPainting, TextContrastsWithItsBackground) {
    struct Case {
        wxColour background;
        wxColour expected;
    };
    const Case cases[] = {
        {wxColour(255, 255, 255), *wxBLACK}, {wxColour(128, 128, 128), *wxBLACK},  // luminance just above 127
        {wxColour(127, 127, 127), *wxWHITE}, {wxColour(0x33, 0x5E, 0xA8), *wxWHITE}, {wxColour(0, 255, 0), *wxBLACK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastingTextColour(c.background), c.expected) << c.background.GetAsString().ToStdString();
    }
}

TEST(TabBarScreenshot, ClassicAndFlatLooks) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxDefaultPosition, wxSize(520, 140));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (bool flat : {false, true}) {
        auto* bar = new TabBar(frame);
        bar->setFlat(flat);
        bar->setButtonShown(TabBar::closeButton, true);
        sizer->Add(bar, 0, wxEXPAND | wxBOTTOM, 8);
        for (const char* label : {"Receive", "Request", "Transmit"}) {
            TabEntry entry(label);
            bar->addWindowTab(new wxPanel(frame), entry);
        }
        bar->addWindowTab(new wxPanel(frame), TabEntry("Settings", makePathIcon("M 2,2 H 14 V 14 H 2 Z")));
        bar->setCurrentIndex(1);
    }
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    EXPECT_TRUE(testing::runEventLoopUntil([&] {
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (static_cast<TabBar*>(item->GetWindow())->isAnimating()) {
                return false;
            }
        }
        return true;
    }));
    EXPECT_FALSE(testing::writeScreenshot(*frame, "containers-tabs").empty());
    frame->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
