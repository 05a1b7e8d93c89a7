#include "vorn/gui/wx/knobs/vorn_gui_wx_knob.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_knobedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbox.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_uinteditwithhexoption.h"

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn_gui_wx_knobstesting.h"

namespace vorn::gui::wx {
namespace {

using WxKnobsScreenshot = testing::KnobsTest;

// One picture of the family for review: spin boxes, a knob at two thirds
// and knob edits.
TEST_F(WxKnobsScreenshot, SpinBoxesKnobAndKnobEdits) {
    add(new SpinBox(frame_, 0, 100, 42));
    add(new SpinBoxDouble(frame_, 0.0, 10.0, 2.5, 0.25));
    auto* knob = add(new Knob(frame_));
    knob->SetMinSize(wxSize(40, 40));
    knob->setPosition(2.0 / 3.0);
    auto* edit = add(new KnobEdit(frame_, 0));
    edit->setScale(100.0);
    edit->setValue(75.0);
    auto* spinEdit = add(new SpinKnobEdit(frame_, 0, wxBORDER_THEME));
    spinEdit->setValue(0.25);
    add(new UIntEditWithHexOption(frame_, 255))->setHex(true);
    frame_->SetClientSize(frame_->GetBestSize() + wxSize(80, 0));
    frame_->Layout();
    EXPECT_FALSE(vorn::testing::writeScreenshot(*frame_, "knobs").empty());
}

}  // namespace
}  // namespace vorn::gui::wx
