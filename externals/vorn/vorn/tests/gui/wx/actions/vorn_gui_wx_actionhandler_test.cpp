#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"

namespace vorn::gui::wx {
namespace {

ActionHandler& handler() {
    return ActionHandler::instance();
}

void runPendingUpdate() {
    ASSERT_TRUE(testing::runEventLoopUntil([] { return !handler().isUpdatePending(); }));
}

TEST(ActionAccelerators, EveryShortcutGetsAnEntryAndSharersKeepTheirOwn) {
    wxFrame* top = new wxFrame(nullptr, wxID_ANY, "top");
    wxWindow* sharer = new wxPanel(top);
    wxWindow* emptySharer = new wxPanel(top);
    Action save(7401);
    Action saveAgain(7402);
    Action find(7403);
    Action own(7404);
    save.setUp(top, "&Save\tCtrl+S");
    saveAgain.setUp(top, "Save &again\tCtrl+S");
    find.setUp(top, "&Find\tCtrl+F");
    own.setUp(sharer, "Own find\tCtrl+F");
    const std::vector<Action*> actions{&save, &saveAgain, &find, &own};

    const AcceleratorLists lists = buildAcceleratorLists(actions, {sharer, emptySharer}, top);
    ASSERT_EQ(lists.at(top).size(), 3u);
    EXPECT_EQ(lists.at(top)[0].GetCommand(), 7401);
    EXPECT_EQ(lists.at(top)[1].GetCommand(), 7402);
    // The sharer keeps its Ctrl+F and takes both Ctrl+S entries of the top.
    const auto& shared = lists.at(sharer);
    ASSERT_EQ(shared.size(), 3u);
    EXPECT_EQ(shared[0].GetCommand(), 7404);
    EXPECT_EQ(shared[1].GetCommand(), 7401);
    EXPECT_EQ(shared[2].GetCommand(), 7402);
    EXPECT_EQ(lists.at(emptySharer).size(), 3u);
    top->Destroy();
}

class WxActionRouting : public ::testing::Test {
protected:
    WxActionRouting() {
        frame_->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++passedOn_; });
        runs_.triggered.connect([this](bool, ActionEventArgs& args) {
            ++ran_;
            args.handled = handles_;
        });
    }
    ~WxActionRouting() override {
        while (attachedTimes_-- > 0) {
            handler().detachWindow(*panel_);
        }
        frame_->Destroy();
    }

    // What a command of id does: whether an action ran, and whether the
    // event went on to the window's other handlers.
    void send(std::int32_t id) {
        ran_ = 0;
        passedOn_ = 0;
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(panel_);
        panel_->GetEventHandler()->ProcessEvent(event);
    }

    void attach() {
        handler().attachWindow(*panel_);
        ++attachedTimes_;
    }
    void detach() {
        handler().detachWindow(*panel_);
        --attachedTimes_;
    }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "routing");
    wxPanel* panel_ = new wxPanel(frame_);
    Action runs_{7411};
    int ran_ = 0;
    int passedOn_ = 0;
    bool handles_ = true;
    int attachedTimes_ = 0;
};

TEST_F(WxActionRouting, MenuCommandsRunTheirActionOrGoOn) {
    attach();
    const struct {
        const char* name;
        std::int32_t id;
        bool enabled;
        bool dropDown;
        bool handles;
        int ran;
        int passedOn;
    } cases[] = {
        {"handled", 7411, true, false, true, 1, 0},
        {"not handled goes on", 7411, true, false, false, 1, 1},
        {"disabled goes on", 7411, false, false, true, 0, 1},
        {"unknown id goes on", 7499, true, false, true, 0, 1},
        {"drop-down only: consumed, not run", 7411, true, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs_.enable(c.enabled);
        runs_.setDropDown(c.dropDown);
        handles_ = c.handles;
        handler().resetHandled();
        send(c.id);
        EXPECT_EQ(ran_, c.ran);
        EXPECT_EQ(passedOn_, c.passedOn);
        EXPECT_EQ(handler().handled(), c.ran == 1 && c.handles);
        EXPECT_EQ(handler().lastTriggeredId(), c.ran == 1 ? 7411 : -1);
    }
}

TEST_F(WxActionRouting, WindowStaysAttachedUntilDetachedAsOftenAsAttached) {
    attach();
    attach();
    detach();
    send(7411);
    EXPECT_EQ(ran_, 1);
    detach();
    send(7411);
    EXPECT_EQ(ran_, 0);
    EXPECT_EQ(passedOn_, 1);
}

TEST_F(WxActionRouting, OnlyAttachedWindowsGetAcceleratorTables) {
    wxPanel* loose = new wxPanel(frame_);
    Action onLoose(7413);
    onLoose.setUp(loose, "Loose\tCtrl+L");
    runs_.setUp(panel_, "&Run\tCtrl+R");
    attach();
    runPendingUpdate();
    EXPECT_TRUE(panel_->GetAcceleratorTable()->IsOk());
    EXPECT_FALSE(loose->GetAcceleratorTable()->IsOk());

    // A window whose shortcuts are gone loses its table.
    runs_.setShortcut(0, 0);
    runPendingUpdate();
    EXPECT_FALSE(panel_->GetAcceleratorTable()->IsOk());
}

TEST_F(WxActionRouting, MenusFollowTheirActionsAndDeadOnesAreDropped) {
    attach();
    auto menu = std::make_unique<wxMenu>();
    auto* sub = new wxMenu;
    sub->Append(7411, "placeholder");
    menu->AppendSubMenu(sub, "sub");
    handler().addMenu(*menu, panel_);
    handler().addMenu(*sub, panel_);
    runs_.setUp(panel_, "&Run it");
    runs_.enable(false);
    runPendingUpdate();
    EXPECT_EQ(sub->FindItem(7411)->GetItemLabelText(), "Run it");
    EXPECT_FALSE(sub->FindItem(7411)->IsEnabled());

    // A destroyed menu is skipped by the next update (the sanitizers see a touch).
    menu.reset();
    runs_.setLabel(String("Run again"));
    runPendingUpdate();
}

TEST_F(WxActionRouting, ActionsAddTheirToolsToAuiToolBars) {
    auto* toolBar = new wxAuiToolBar(frame_);
    Action loose(7412);
    loose.addToToolBar(*toolBar);
    EXPECT_EQ(toolBar->FindTool(7412), nullptr);

    runs_.setUp(panel_, "&Play\tF5");
    runs_.setCheckable(true);
    runs_.addToToolBar(*toolBar);
    wxAuiToolBarItem* tool = toolBar->FindTool(7411);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetKind(), wxITEM_CHECK);
    EXPECT_FALSE(tool->HasDropDown());
    runs_.enable(false);
    runPendingUpdate();
    EXPECT_FALSE(toolBar->GetToolEnabled(7411));
    handler().removeAuiToolBar(*toolBar);
}

}  // namespace
}  // namespace vorn::gui::wx
