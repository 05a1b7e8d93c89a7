#include "vorn/gui/wx/actions/vorn_gui_wx_actionhelpid.h"

#include <gtest/gtest.h>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_action.h"
#include "vorn/gui/wx/actions/vorn_gui_wx_actionhandler.h"

namespace vorn::gui::wx {
namespace {

TEST(ActionHelpId, TheActionTakesTipStatusAndIdAndAnUnknownIdThrows) {
    HelpIdData& data = HelpIdRegistry::instance().define("actions/fileSäve");
    data.title = "Save";
    data.tip = "Saves the setup";
    data.status = "Saves the setup to its file";

    Action action(7401);
    action.markChanged(false);
    assignHelpIdToAction("actions/fileSäve", action);
    EXPECT_EQ(action.tip(), String("Saves the setup"));
    EXPECT_EQ(action.statusText(), String("Saves the setup to its file"));
    EXPECT_EQ(action.helpId(), "actions/fileSäve");
    EXPECT_EQ(action.keyText(), String::fromUtf8("actions/fileSäve"));
    EXPECT_NE(action.flags() & Action::LayoutChanged, 0u);

    EXPECT_THROW(assignHelpIdToAction("actions/none", action), HelpIdNotFoundException);
    EXPECT_EQ(action.helpId(), "actions/fileSäve");
    ASSERT_TRUE(testing::runEventLoopUntil([] { return !ActionHandler::instance().isUpdatePending(); }));
}

}  // namespace
}  // namespace vorn::gui::wx
