#include "vorn/gui/wx/core/vorn_gui_wx_taskdialogbutton.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace vorn::gui::wx {
namespace {

TEST(WxTaskDialog, ParamsStartEmptyWithTheOptionsOn) {
    const TaskDialogParams params;
    for (const String* text : {&params.title, &params.mainInstruction, &params.content, &params.verificationText,
                               &params.verificationToolTip})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_TRUE(params.icon.empty());
    EXPECT_TRUE(params.commandButtons.empty());
    EXPECT_TRUE(params.buttons.empty());
    EXPECT_EQ(params.defaultButton, -1);
    EXPECT_EQ(params.wrapWidth, -1);
    EXPECT_FALSE(params.rewrapContent);
    EXPECT_FALSE(params.verificationChecked);
    EXPECT_TRUE(params.separator);
    EXPECT_TRUE(params.footer);
    EXPECT_TRUE(params.finish);
}

TEST(WxTaskDialog, SingleButtonListIsOneStandardOk) {
    const Icon icon{wxBitmap(wxImage(4, 4))};
    const TaskDialogButtons buttons = makeSingleButtonList("Close", 7, icon);
    ASSERT_EQ(buttons.size(), 1u);
    const TaskDialogButton& button = buttons.front();
    EXPECT_EQ(button.id, 5100);
    EXPECT_EQ(button.flags, 0x900);
    EXPECT_EQ(button.label, String("Close"));
    EXPECT_EQ(button.value, 7);
    EXPECT_EQ(button.icon.source(), icon.source());
    EXPECT_TRUE(button.note.isEmpty());
}

TEST(WxTaskDialog, AddedButtonsKeepTheirOrderAndFields) {
    TaskDialogButtons buttons;
    addTaskDialogButton(buttons, 5115, "Abort upload", 3, 0x1, {}, "Stops at once");
    addTaskDialogButton(buttons, 5101, "Cancel", 0, 0x900);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].id, 5115);
    EXPECT_EQ(buttons[0].value, 3);
    EXPECT_EQ(buttons[0].flags, 0x1);
    EXPECT_EQ(buttons[0].note, String("Stops at once"));
    EXPECT_EQ(buttons[1].id, 5101);
    EXPECT_TRUE(buttons[1].note.isEmpty());
    EXPECT_TRUE(buttons[1].icon.empty());
}

}  // namespace
}  // namespace vorn::gui::wx
