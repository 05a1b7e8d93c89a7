#include "vorn/gui/wx/menus/vorn_gui_wx_scrolledmenu.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>

#include "testsupport/wx/vorn_wxtestsupport.h"

namespace vorn::gui::wx {
namespace {

class ScrolledMenuTest : public ::testing::Test {
protected:
    ~ScrolledMenuTest() override { owner_->Destroy(); }

    ScrolledMenu* makeMenu(int entries, int maxVisible) {
        auto* menu = new ScrolledMenu(owner_);
        for (int i = 0; i < entries; ++i) {
            menu->addEntry(String(u"Entry ") + String::number(i), wxBitmap(), [this, i] { chosen_.push_back(i); });
        }
        menu->prepare(wxRect(20, 20, 100, 20), maxVisible);
        menu->popup();
        menu->Layout();
        return menu;
    }

    void mouse(ScrolledMenuPanel& panel, wxEventType type, int entry) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(40, entry * panel.entryHeight() + panel.entryHeight() / 2));
        event.SetEventObject(&panel);
        panel.handleMouse(event);
    }

    void key(ScrolledMenuPanel& panel, int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        panel.handleKey(event);
    }

    wxFrame* owner_ = new wxFrame(nullptr, wxID_ANY, "owner");
    std::vector<int> chosen_;
};

TEST_F(ScrolledMenuTest, HeightFollowsTheVisibleEntries) {
    struct Case {
        int entries;
        int maxVisible;
        int visible;
    };
    const Case cases[] = {{3, 10, 3}, {30, 10, 10}, {0, 10, 0}};
    for (const Case& c : cases) {
        ScrolledMenu* menu = makeMenu(c.entries, c.maxVisible);
        const int entryHeight = menu->panel().entryHeight();
        EXPECT_EQ(menu->GetMinSize().y, c.visible * entryHeight + 2) << c.entries;
        EXPECT_EQ(menu->panel().GetVirtualSize().y >= c.entries * entryHeight, true);
        menu->Destroy();
    }
}

TEST_F(ScrolledMenuTest, KeysMoveInsideTheEntries) {
    ScrolledMenu* menu = makeMenu(30, 10);
    ScrolledMenuPanel& panel = menu->panel();
    const int page = panel.GetClientSize().y / panel.entryHeight();
    struct Step {
        int key;
        int current;
    };
    const Step steps[] = {
        {WXK_DOWN, 0},           {WXK_UP, 0},   {WXK_END, 29},        {WXK_DOWN, 29},
        {WXK_PAGEUP, 29 - page}, {WXK_HOME, 0}, {WXK_PAGEDOWN, page},
    };
    for (const Step& step : steps) {
        key(panel, step.key);
        EXPECT_EQ(panel.current(), step.current) << step.key;
        EXPECT_EQ(panel.highlighted(), step.current);
    }
    // The current entry is scrolled into view.
    key(panel, WXK_END);
    EXPECT_GT(panel.GetViewStart().y, 0);
    key(panel, WXK_RETURN);
    EXPECT_EQ(chosen_, std::vector<int>{29});
    menu->Destroy();

    ScrolledMenu* empty = makeMenu(0, 10);
    key(empty->panel(), WXK_HOME);
    EXPECT_EQ(empty->panel().current(), -1);
    empty->Destroy();
}

TEST_F(ScrolledMenuTest, OnlyAReleaseOnThePressedEntryChoosesIt) {
    ScrolledMenu* menu = makeMenu(3, 10);
    ScrolledMenuPanel& panel = menu->panel();
    mouse(panel, wxEVT_MOTION, 1);
    EXPECT_EQ(panel.highlighted(), 1);
    mouse(panel, wxEVT_LEFT_DOWN, 0);
    mouse(panel, wxEVT_LEFT_UP, 2);
    EXPECT_TRUE(chosen_.empty());
    EXPECT_TRUE(menu->IsShown());

    mouse(panel, wxEVT_LEFT_DOWN, 2);
    mouse(panel, wxEVT_LEFT_UP, 2);
    EXPECT_EQ(chosen_, std::vector<int>{2});
    EXPECT_FALSE(menu->IsShown());
    menu->Destroy();
}

TEST_F(ScrolledMenuTest, AnEntryWithoutActionStaysOpen) {
    auto* menu = new ScrolledMenu(owner_);
    menu->addEntry(u"Label only", wxBitmap(), {});
    menu->prepare(wxRect(20, 20, 100, 20), 5);
    menu->popup();
    menu->panel().activate(0);
    menu->panel().activate(5);
    EXPECT_TRUE(menu->IsShown());
    menu->Destroy();
}

TEST_F(ScrolledMenuTest, Screenshot) {
    ScrolledMenu* menu = makeMenu(12, 6);
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 40, 120, 200);
    menu->addEntry(u"With an icon", wxBitmap(image), {});
    menu->panel().setCurrent(1);
    EXPECT_FALSE(testing::writeScreenshot(*menu, "menus_scrolled_menu").empty());
    menu->Destroy();
}

}  // namespace
}  // namespace vorn::gui::wx
