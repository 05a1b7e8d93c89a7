#include "vorn/gui/wx/actions/vorn_gui_wx_commandstate.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"
#include "vorn/signal/vorn_messagedelegateserver.h"

namespace vorn::gui::wx {
namespace {

constexpr std::int32_t commandId = 7301;

class CommandState : public ::testing::Test {
protected:
    CommandState() {
        wxImage image(4, 4);
        toolBar_->AddTool(commandId, "tool", wxBitmap(image));
        toolBar_->Realize();
        menu_->Append(commandId, "placeholder");
        items().registerCommandMenu(*menu_, commandId);
        items().registerCommandWindow(*toolBar_, commandId);
        items().registerCommandWindow(*toolBar_, commandId);
    }

    void TearDown() override {
        runPendingUpdate();
        delete menu_;
        frame_->Destroy();
    }

    static CommandItems& items() { return ActionHandler::instance().commandItems(); }

    static void runPendingUpdate() {
        ASSERT_TRUE(testing::runEventLoopUntil([] { return !ActionHandler::instance().isUpdatePending(); }));
    }

    wxToolBarToolBase* tool() const { return toolBar_->FindById(commandId); }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "command state");
    wxToolBar* toolBar_ = new wxToolBar(frame_, wxID_ANY);
    wxMenu* menu_ = new wxMenu;
};

TEST_F(CommandState, ChangesOfManyActionsMakeOneUpdateThatReachesEveryItem) {
    runPendingUpdate();
    const std::size_t before = MessageDelegateServer::instance().pendingCount();
    Action action(commandId);
    Action other(commandId + 1);
    action.setUp(frame_, "&Run\tF5", "Runs it");
    action.enable(false);
    other.setStatusText("other");
    EXPECT_EQ(MessageDelegateServer::instance().pendingCount(), before + 1);
    runPendingUpdate();

    EXPECT_EQ(action.flags() & (Action::LayoutChanged | Action::StateChanged), 0u);
    EXPECT_EQ(menu_->FindItem(commandId)->GetItemLabelText(), "Run");
    EXPECT_FALSE(menu_->FindItem(commandId)->IsEnabled());
    EXPECT_EQ(tool()->GetLongHelp(), "Runs it");
    EXPECT_FALSE(tool()->IsEnabled());
}

TEST_F(CommandState, ApplyPushesOnlyAPendingEnabledState) {
    Action action(commandId);
    runPendingUpdate();
    wxMenuItem* item = menu_->FindItem(commandId);

    // Nothing pending: the items keep what they show.
    item->Enable(false);
    items().applyCommandState(action);
    EXPECT_FALSE(item->IsEnabled());

    action.setStateChanged(true);
    items().applyCommandState(action);
    EXPECT_EQ(action.flags() & Action::StateChanged, 0u);
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_TRUE(tool()->IsEnabled());
    // The state alone: the label waits for a full update.
    EXPECT_EQ(item->GetItemLabelText(), "placeholder");
}

TEST_F(CommandState, PropagationAfterTheMenuWasDestroyedTouchesOnlyTheLiveItems) {
    Action action(commandId);
    runPendingUpdate();
    delete menu_;
    menu_ = nullptr;

    action.enable(false);
    runPendingUpdate();
    EXPECT_FALSE(tool()->IsEnabled());

    action.setStatusText("still shown");
    runPendingUpdate();
    EXPECT_EQ(tool()->GetLongHelp(), "still shown");

    // The tool bar goes too: nothing is left to update.
    toolBar_->Destroy();
    action.setStatusText("nobody");
    action.enable(true);
    runPendingUpdate();
}

}  // namespace
}  // namespace vorn::gui::wx
