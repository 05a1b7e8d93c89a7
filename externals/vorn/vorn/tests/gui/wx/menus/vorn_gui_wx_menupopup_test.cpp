#include "vorn/gui/wx/menus/vorn_gui_wx_menupopup.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/toolbar.h>

#include <memory>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_menuactions.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_menubar.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_menuitem.h"

namespace vorn::gui::wx {
namespace {

Icon squareIcon(const wxColour& colour) {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
    return Icon(wxBitmap(image));
}

// Sends a menu command the way the toolkit does; true when a handler took it.
bool choose(wxEvtHandler& handler, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    return handler.ProcessEvent(event);
}

std::vector<std::string> labels(const wxMenu& menu) {
    std::vector<std::string> result;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        result.push_back(item->IsSeparator() ? "---" : item->GetItemLabelText().utf8_string());
    }
    return result;
}

TEST(MenuPopupTest, ItemsRunTheirCallbacksAndOthersGoOn) {
    MenuPopup menu;
    int runs = 0;
    MenuItem* run = menu.addItem(u"Run", [&] { ++runs; });
    MenuItem* plain = menu.addItem(4711, u"Plain", u"help", {});
    menu.addSeparator();
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Run", "Plain", "---"}));
    EXPECT_EQ(plain->GetHelp(), "help");

    EXPECT_TRUE(choose(menu, run->GetId()));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(menu.lastSelectedId(), run->GetId());
    // No callback: the command reaches the other handlers.
    EXPECT_FALSE(choose(menu, 4711));
    EXPECT_EQ(menu.lastSelectedId(), 4711);
    EXPECT_EQ(runs, 1);
}

TEST(MenuPopupTest, ACallbackMayDeleteItsMenu) {
    auto* menu = new MenuPopup;
    bool ran = false;
    MenuItem* item = menu->addItem(u"Close", [&] {
        delete menu;
        ran = true;
    });
    wxCommandEvent event(wxEVT_MENU, item->GetId());
    menu->ProcessEvent(event);
    EXPECT_TRUE(ran);
}

TEST(MenuPopupTest, TitleItemsComeAndGo) {
    struct Step {
        String title;
        std::vector<std::string> expected;
    };
    MenuPopup empty;
    const Step onEmpty[] = {
        {u"Tools", {"Tools", "---"}},
        {u"Other", {"Other", "---"}},
        {u"", {}},
        {u"", {}},
    };
    for (const Step& step : onEmpty) {
        empty.setTitle(step.title);
        EXPECT_EQ(labels(empty), step.expected) << toUtf8(step.title);
    }

    MenuPopup filled;
    filled.addItem(u"Cut", {});
    filled.setTitle(u"Edit");
    EXPECT_EQ(labels(filled), (std::vector<std::string>{"Edit", "---", "Cut"}));
    EXPECT_EQ(filled.titleItem()->GetHelp(), "Edit");
    filled.setTitle(u"");
    EXPECT_EQ(labels(filled), (std::vector<std::string>{"Cut"}));
    EXPECT_EQ(filled.titleItem(), nullptr);
}

TEST(MenuPopupTest, SubMenusAndIcons) {
    MenuPopup menu;
    MenuItem* item = nullptr;
    MenuPopup* sub = menu.addSubMenu(u"More", squareIcon(*wxRED), &item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetSubMenu(), sub);
    EXPECT_FALSE(item->icon().empty());
    EXPECT_FALSE(item->disabledIcon().empty());
    int runs = 0;
    MenuItem* inner = sub->addItem(u"Inner", u"", squareIcon(*wxBLUE), [&] { ++runs; });
    EXPECT_TRUE(inner->GetBitmapBundle().IsOk());
    EXPECT_TRUE(choose(*sub, inner->GetId()));
    EXPECT_EQ(runs, 1);

    // A new item has no icons and no key; the empty icon clears both forms.
    MenuItem fresh(&menu, wxID_ANY, u"Fresh", u"");
    EXPECT_TRUE(fresh.icon().empty() && fresh.disabledIcon().empty() && fresh.highlightedIcon().empty());
    EXPECT_TRUE(fresh.actionKey().empty());
    fresh.setIcon(squareIcon(*wxGREEN));
    fresh.setHighlightedIcon(squareIcon(*wxGREEN));
    EXPECT_FALSE(fresh.highlightedDisabledIcon().empty());
    fresh.setIcon(Icon());
    EXPECT_TRUE(fresh.icon().empty());
    EXPECT_TRUE(fresh.disabledIcon().empty());
}

TEST(MenuBarTest, ToolkitItemsEndTheCommandOthersGoOn) {
    auto* bar = new MenuBar;
    auto* menu = new MenuPopup;
    int runs = 0;
    MenuItem* withAction = menu->addItem(u"Save", [&] { ++runs; });
    MenuItem* without = menu->addItem(u"Nothing", {});
    menu->Append(4712, "Native");
    bar->Append(menu, "&File");
    struct Case {
        int id;
        bool taken;
        int runs;
    };
    const Case cases[] = {
        {withAction->GetId(), true, 1}, {without->GetId(), true, 1}, {4712, false, 1}, {9999, false, 1}};
    for (const Case& c : cases) {
        wxCommandEvent event(wxEVT_MENU, c.id);
        event.Skip(false);
        bar->onMenu(event);
        EXPECT_EQ(!event.GetSkipped(), c.taken) << c.id;
        EXPECT_EQ(runs, c.runs) << c.id;
    }
    delete bar;
}

class MenuActions : public ::testing::Test {
protected:
    ~MenuActions() override {
        runPendingUpdate();
        frame_->Destroy();
    }

    static void runPendingUpdate() {
        ASSERT_TRUE(testing::runEventLoopUntil([] { return !ActionHandler::instance().isUpdatePending(); }));
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "menu actions");
};

TEST_F(MenuActions, ItemsShowTheActionsStateAndRunThem) {
    Action save;
    save.setUp(frame_, u"&Save\tCtrl+S", u"Saves the setup", squareIcon(*wxBLUE));
    save.enable(false);
    Action grid;
    grid.setUp(frame_, u"Show &Grid", u"Shows the grid");
    grid.setCheckable(true);
    grid.check(true);
    int saves = 0;
    save.triggered.connect([&](bool, ActionEventArgs&) { ++saves; });

    MenuPopup menu;
    MenuItem* saveItem = appendAction(menu, save);
    MenuItem* gridItem = appendAction(menu, grid);
    struct Case {
        MenuItem* item;
        std::string label;
        bool enabled;
        bool checkable;
        bool checked;
    };
    const Case cases[] = {{saveItem, "Save", false, false, false}, {gridItem, "Show Grid", true, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->GetItemLabelText().utf8_string(), c.label);
        EXPECT_EQ(c.item->IsEnabled(), c.enabled) << c.label;
        EXPECT_EQ(c.item->IsCheckable(), c.checkable) << c.label;
        EXPECT_EQ(c.item->IsCheckable() && c.item->IsChecked(), c.checked) << c.label;
    }
    EXPECT_EQ(saveItem->GetHelp(), "Saves the setup");
    EXPECT_FALSE(saveItem->icon().empty());
    // Without a checked icon the highlighted one is the icon recoloured.
    EXPECT_FALSE(saveItem->highlightedIcon().empty());
    EXPECT_TRUE(gridItem->highlightedIcon().empty());

    choose(menu, saveItem->GetId());
    EXPECT_EQ(saves, 1);

    // The registered menu follows the action.
    save.enable(true);
    grid.check(false);
    runPendingUpdate();
    EXPECT_TRUE(saveItem->IsEnabled());
    EXPECT_FALSE(gridItem->IsChecked());
}

TEST_F(MenuActions, ToolsFollowAndRunTheirAction) {
    auto* toolBar = new wxToolBar(frame_, wxID_ANY);
    Action open;
    open.setUp(frame_, u"&Open", u"Opens a setup", squareIcon(*wxGREEN));
    int opens = 0;
    open.triggered.connect([&](bool, ActionEventArgs&) { ++opens; });
    wxToolBarToolBase* tool = appendAction(*toolBar, open);
    toolBar->Realize();
    EXPECT_EQ(tool->GetLongHelp(), "Opens a setup");

    wxCommandEvent click(wxEVT_TOOL, open.id());
    toolBar->ProcessWindowEvent(click);
    EXPECT_EQ(opens, 1);

    open.enable(false);
    runPendingUpdate();
    EXPECT_FALSE(toolBar->GetToolEnabled(open.id()));
}

TEST_F(MenuActions, AnItemOfADeadActionDoesNothing) {
    MenuPopup menu;
    MenuItem* item = nullptr;
    {
        Action gone;
        gone.setUp(frame_, u"Gone");
        item = appendAction(menu, gone);
    }
    EXPECT_TRUE(choose(menu, item->GetId()));
}

}  // namespace
}  // namespace vorn::gui::wx
