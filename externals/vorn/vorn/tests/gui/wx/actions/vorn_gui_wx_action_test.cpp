#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {
namespace {

wxBitmap solidBitmap(unsigned char red, unsigned char green, unsigned char blue, int size = 4) {
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), red, green, blue);
    return wxBitmap(image);
}

std::array<int, 4> pixelOf(const wxBitmap& bitmap, int x, int y) {
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

// Lets the pending update of the action handler run.
void runPendingUpdate() {
    ASSERT_TRUE(testing::runEventLoopUntil([] { return !ActionHandler::instance().isUpdatePending(); }));
}

TEST(ActionLabel, CleanLabelAndShortcutPart) {
    struct Case {
        const char* label;
        const char* clean;
        const char* shortcut;
    };
    const Case cases[]{
        {"&Save\tCtrl+S", "Save", "Ctrl+S"},
        {"Fish && Chips", "Fish & Chips", ""},
        {"&&&x", "&x", ""},
        {"trailing&", "trailing", ""},
        {"Tab\t", "Tab", ""},
        {"a\tb\tc", "a", "b\tc"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(cleanLabel(c.label)), c.clean) << c.label;
        EXPECT_EQ(toUtf8(shortcutPart(c.label)), c.shortcut) << c.label;
    }
}

TEST(ActionLabel, DisplayTextIsTheCleanLabelWithTheShortcutInBrackets) {
    struct Case {
        const char* label;
        const char* display;
    };
    const Case cases[]{
        {"&Save\tCtrl+S", "Save (Ctrl+S)"},
        {"&Open", "Open"},
        {"Save &As...\tCtrl+Shift+S", "Save As... (Ctrl+Shift+S)"},
        {"E&xit\tAlt+F4", "Exit (Alt+F4)"},
        {"Fish && Chips\tAlt+Shift+F", "Fish & Chips (Alt+Shift+F)"},
        {"&Broken\tNoSuchKey", "Broken"},
    };
    for (const Case& c : cases) {
        Action action(7001);
        action.setUp(nullptr, c.label);
        EXPECT_EQ(toUtf8(action.displayText()), c.display) << c.label;
        EXPECT_EQ(toUtf8(action.toolTipText()), c.display) << c.label;
        EXPECT_EQ(action.defaultShortcut().GetKeyCode(), action.shortcut().GetKeyCode()) << c.label;
    }

    // A new label clears the cached texts; a tool tip wins over the display text.
    Action action(7001);
    action.setUp(nullptr, "&Save\tCtrl+S");
    EXPECT_EQ(toUtf8(action.displayText()), "Save (Ctrl+S)");
    action.setLabel("Save &All\tCtrl+S");
    EXPECT_EQ(toUtf8(action.cleanLabel()), "Save All");
    EXPECT_EQ(toUtf8(action.displayText()), "Save All (Ctrl+S)");
    action.setToolTip("Saves every file");
    EXPECT_EQ(toUtf8(action.toolTipText()), "Saves every file");
    // A shortcut set later shows in the display text; key code 0 is none.
    action.setShortcut(wxACCEL_CTRL, 'K');
    EXPECT_EQ(action.shortcut().GetCommand(), 7001);
    EXPECT_EQ(toUtf8(action.displayText()), "Save All (Ctrl+K)");
    action.setShortcut(0, 0);
    EXPECT_EQ(toUtf8(action.displayText()), "Save All");
    runPendingUpdate();
}

TEST(ActionTexts, SettersMarkTheActionChangedOnlyWhenTheValueChanges) {
    using Setter = void (Action::*)(const String&);
    const Setter setters[]{&Action::setStatusText, &Action::setTip, &Action::setToolTip, &Action::setPopupText};
    Action action(7002);
    for (const Setter setter : setters) {
        action.markChanged(false);
        (action.*setter)("text");
        EXPECT_NE(action.flags() & Action::LayoutChanged, 0u);
        EXPECT_TRUE(ActionHandler::instance().isUpdatePending());
        runPendingUpdate();
        EXPECT_EQ(action.flags() & (Action::LayoutChanged | Action::StateChanged), 0u);
        (action.*setter)("text");
        EXPECT_EQ(action.flags() & (Action::LayoutChanged | Action::StateChanged), 0u);
        EXPECT_FALSE(ActionHandler::instance().isUpdatePending());
    }
    EXPECT_EQ(toUtf8(action.statusText()), "text");
    EXPECT_EQ(toUtf8(action.tip()), "text");
    EXPECT_EQ(toUtf8(action.popupText()), "text");
}

TEST(ActionRegistration, ResetsTheStateAndFilesTheActionOnceInIdOrder) {
    ActionHandler& handler = ActionHandler::instance();
    Action high(7020);
    Action low(7010);
    high.setCheckable();
    high.check();
    high.enable(false);

    registerAction(high, 7005);
    EXPECT_EQ(high.id(), 7005);
    EXPECT_EQ(high.flags(), Action::Enabled | Action::LayoutChanged | Action::StateChanged);
    EXPECT_EQ(handler.find(7005), &high);
    EXPECT_EQ(handler.find(7020), nullptr);
    EXPECT_EQ(std::count(handler.actions().begin(), handler.actions().end(), &high), 1);
    EXPECT_TRUE(std::is_sorted(handler.actions().begin(), handler.actions().end(),
                               [](const Action* a, const Action* b) { return a->id() < b->id(); }));

    // New ids are unique and go back to the pool with the action.
    std::vector<std::int32_t> ids;
    {
        Action first;
        Action second;
        registerAction(second, -1);
        ids = {first.id(), second.id(), low.id()};
        EXPECT_NE(first.id(), -1);
        EXPECT_NE(first.id(), second.id());
        EXPECT_EQ(handler.find(first.id()), &first);
    }
    EXPECT_EQ(handler.find(ids[0]), nullptr);
    EXPECT_EQ(handler.find(ids[1]), nullptr);
    runPendingUpdate();
}

TEST(ActionEventArgs, TheThreeConstructors) {
    Action action(7030);
    const int source = 0;
    const ActionEventArgs plain(&action);
    const ActionEventArgs valued(&action, std::intptr_t{42});
    const ActionEventArgs sourced(&action, static_cast<const void*>(&source));
    struct Case {
        const ActionEventArgs& args;
        std::intptr_t source;
        std::intptr_t value;
    };
    const Case cases[]{{plain, 0, 0}, {valued, 42, 42}, {sourced, reinterpret_cast<std::intptr_t>(&source), 0}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.args.handled);
        EXPECT_EQ(c.args.action, &action);
        EXPECT_EQ(c.args.source, c.source);
        EXPECT_EQ(c.args.value, c.value);
        EXPECT_EQ(c.args.result, 0);
    }
    runPendingUpdate();
}

TEST(ActionTrigger, TogglesACheckableActionAndEmitsItsStateAndArguments) {
    Action action(7040);
    action.setCheckable();
    std::vector<bool> states;
    std::vector<Action*> actions;
    std::vector<bool> handled;
    action.triggered.connect([&](bool checked, ActionEventArgs& args) {
        states.push_back(checked);
        actions.push_back(args.action);
        handled.push_back(args.handled);
    });
    menuActivated(action);
    menuActivated(action);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(actions, (std::vector<Action*>{&action, &action}));
    EXPECT_EQ(ActionHandler::instance().lastTriggeredId(), 7040);

    // Checking is no run of the command: nobody handled it.
    action.check(true);
    EXPECT_TRUE(action.isChecked());
    EXPECT_EQ(states.back(), true);
    EXPECT_EQ(handled, (std::vector<bool>{true, true, false}));
    runPendingUpdate();
}

TEST(DisabledBitmap, FadesEveryChannelAndClearsMaskedPixels) {
    struct Case {
        unsigned char in;
        unsigned char out;
    };
    const Case cases[]{{0, 0}, {2, 0}, {3, 1}, {128, 63}, {200, 99}, {255, 126}};
    for (const Case& c : cases) {
        unsigned char rgb[3]{c.in, c.in, c.in};
        unsigned char alpha = c.in;
        fadePixels(rgb, &alpha, nullptr, 1);
        EXPECT_EQ(rgb[0], c.out) << int(c.in);
        EXPECT_EQ(alpha, c.out) << int(c.in);
    }

    // White, and a green pixel hidden by the mask.
    wxImage image(2, 1);
    image.SetRGB(0, 0, 255, 255, 255);
    image.SetRGB(1, 0, 0, 255, 0);
    wxBitmap input(image);
    input.SetMask(new wxMask(input, *wxGREEN));
    const wxBitmap faded = disabledBitmap(input);
    EXPECT_EQ(pixelOf(faded, 0, 0), (std::array<int, 4>{126, 126, 126, 126}));
    EXPECT_EQ(pixelOf(faded, 1, 0), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(input, 0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_NE(input.GetMask(), nullptr);

    EXPECT_FALSE(disabledBitmap(wxBitmap()).IsOk());
}

// Distinct values for the theme colours the actions draw with, so a test
// tells which one was taken.
class ThemeColours : public ::testing::Test {
protected:
    static constexpr Colour highlight{1, 2, 3, 255};
    static constexpr Colour greyText{4, 5, 6, 255};
    static constexpr Colour buttonText{7, 8, 9, 255};

    void SetUp() override {
        setSystemColourOverride(13, highlight);
        setSystemColourOverride(17, greyText);
        setSystemColourOverride(18, buttonText);
    }
    void TearDown() override {
        for (int index : {13, 17, 18}) {
            setSystemColourOverride(index, Colour{0, 0, 0, 0});
        }
    }
};

TEST_F(ThemeColours, ThemedAndCheckedIconsTakeTheirThemeColours) {
    wxImage image(2, 1);
    image.SetRGB(wxRect(0, 0, 2, 1), 10, 20, 30);
    image.InitAlpha();
    image.SetAlpha(1, 0, 80);

    Action action(7050);
    action.setIcon(Icon{wxBitmap(image)});
    const wxBitmap bitmap = action.themedIcon().bitmap(100);
    EXPECT_EQ(pixelOf(bitmap, 0, 0), (std::array<int, 4>{4, 5, 6, 255}));
    EXPECT_EQ(pixelOf(bitmap, 1, 0), (std::array<int, 4>{4, 5, 6, 80}));

    // Checked without a checked icon, a menu shows the icon in the highlight colour.
    wxMenu menu;
    wxMenuItem* item = menu.Append(7050, "placeholder");
    action.setCheckable();
    action.check();
    action.updateMenuItem(*item);
    EXPECT_EQ(pixelOf(item->GetBitmap(), 0, 0), (std::array<int, 4>{1, 2, 3, 255}));

    action.setIcon(Icon());
    EXPECT_TRUE(action.themedIcon().empty());
    runPendingUpdate();
}

class ActionItems : public ThemeColours {
protected:
    void TearDown() override {
        runPendingUpdate();
        frame_->Destroy();
        ThemeColours::TearDown();
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "actions");
};

TEST_F(ActionItems, UpdateMenuItemKeepsThePositionAndShowsTheState) {
    wxMenu menu;
    menu.Append(7101, "First");
    wxMenuItem* item = menu.Append(7102, "placeholder");
    menu.Append(7103, "Last");
    wxMenuItem* radio = menu.AppendRadioItem(7104, "Radio");

    Action action(7102);
    action.setUp(frame_, "&Save\tCtrl+S", "Saves the file", Icon(solidBitmap(255, 0, 0)));
    action.setCheckable();
    action.check();
    action.enable(false);
    action.updateMenuItem(*item);

    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(menu.FindItemByPosition(1), item);
    EXPECT_EQ(item->GetMenu(), &menu);
    EXPECT_TRUE(item->IsCheck());
    EXPECT_TRUE(item->IsChecked());
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_EQ(item->GetItemLabelText(), "Save");
    EXPECT_EQ(item->GetHelp(), "Saves the file");
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->GetKeyCode(), 'S');
    EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);

    // Not checkable any more: a plain item, enabled, with the normal icon.
    action.setCheckable(false);
    action.enable(true);
    action.updateMenuItem(*item);
    EXPECT_EQ(menu.FindItemByPosition(1), item);
    EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_EQ(pixelOf(item->GetBitmap(), 0, 0), (std::array<int, 4>{255, 0, 0, 255}));

    // A radio item keeps its kind, so its group holds.
    Action radioAction(7104);
    radioAction.setUp(frame_, "&Radio");
    radioAction.setCheckable();
    radioAction.check();
    radioAction.updateMenuItem(*radio);
    EXPECT_TRUE(radio->IsRadio());
    EXPECT_TRUE(radio->IsChecked());
    EXPECT_EQ(menu.FindItemByPosition(3), radio);
}

TEST_F(ActionItems, ACheckedToolShowsTheCheckedIconAndItsFadedLook) {
    auto* toolBar = new wxToolBar(frame_, wxID_ANY);
    frame_->SetToolBar(toolBar);
    toolBar->AddCheckTool(7201, "tool", solidBitmap(0, 0, 0, 16));
    toolBar->Realize();
    Action action(7201);
    action.setUp(frame_, "&Bold\tCtrl+B", "Bold text", Icon(solidBitmap(255, 0, 0, 16)));
    action.setCheckedIcon(Icon(solidBitmap(0, 0, 255, 16)));
    action.setCheckable();
    wxToolBarToolBase* tool = toolBar->FindById(7201);

    struct Case {
        bool checked;
        std::array<int, 4> normal;
        std::array<int, 4> disabled;
    };
    const Case cases[]{{true, {0, 0, 255, 255}, {0, 0, 126, 126}}, {false, {255, 0, 0, 255}, {126, 0, 0, 126}}};
    // A tool taken off its tool bar keeps the values itself.
    std::unique_ptr<wxToolBarToolBase> detached(toolBar->AddCheckTool(7202, "kept", solidBitmap(0, 0, 0, 16)));
    toolBar->Realize();
    ASSERT_EQ(toolBar->RemoveTool(7202), detached.get());
    for (wxToolBarToolBase* shown : {tool, detached.get()}) {
        for (const Case& c : cases) {
            action.check(c.checked);
            action.updateToolItem(*shown);
            EXPECT_EQ(shown->IsToggled(), c.checked);
            EXPECT_EQ(pixelOf(shown->GetNormalBitmap(), 0, 0), c.normal) << c.checked;
            EXPECT_EQ(pixelOf(shown->GetDisabledBitmap(), 0, 0), c.disabled) << c.checked;
        }
    }
    EXPECT_EQ(detached->GetLongHelp(), "Bold text");
    EXPECT_EQ(tool->GetLabel(), "Bold (Ctrl+B)");
    EXPECT_EQ(tool->GetShortHelp(), "Bold (Ctrl+B)");
    EXPECT_EQ(tool->GetLongHelp(), "Bold text");
    EXPECT_TRUE(tool->CanBeToggled());
    action.enable(false);
    action.updateToolItem(*tool);
    EXPECT_FALSE(tool->IsEnabled());
    frame_->Show();
    EXPECT_FALSE(testing::writeScreenshot(*frame_, "actions-toolbar").empty());
}

}  // namespace
}  // namespace vorn::gui::wx
