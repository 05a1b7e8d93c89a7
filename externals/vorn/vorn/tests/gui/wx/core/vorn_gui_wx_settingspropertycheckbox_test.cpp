#include "vorn/gui/wx/core/vorn_gui_wx_settingspropertycheckbox.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

#include "vorn/app/vorn_settings.h"

namespace vorn::gui::wx {
namespace {

class WxSettingsPropertyCheckBox : public ::testing::Test {
protected:
    ~WxSettingsPropertyCheckBox() override { frame_->Destroy(); }

    wxFrame* frame_ = new wxFrame(nullptr, wxID_ANY, "check box");
    wxCheckBox* box_ = new wxCheckBox(frame_, wxID_ANY, "option");
    Settings store_;
};

TEST_F(WxSettingsPropertyCheckBox, BindsTheStateBothWays) {
    SettingsPropertyCheckBox property("options/flag", box_);
    for (const bool checked : {true, false}) {
        store_.setValue("options/flag", Variant(checked));
        property.loadFrom(store_);
        EXPECT_EQ(box_->GetValue(), checked);
    }
    box_->SetValue(true);
    EXPECT_EQ(property.getValue(), Variant(true)) << "a Bool, not another kind";
    property.saveTo(store_);
    EXPECT_EQ(store_.getValue("options/flag", Variant()), Variant(true));
}

TEST_F(WxSettingsPropertyCheckBox, DefaultAppliesOnlyWhenGiven) {
    box_->SetValue(true);
    SettingsPropertyCheckBox(String("options/absent"), box_).loadFrom(store_);
    EXPECT_TRUE(box_->GetValue()) << "no key and no default leave the box alone";
    SettingsPropertyCheckBox(String("options/absent"), box_, Variant(false)).loadFrom(store_);
    EXPECT_FALSE(box_->GetValue());
}

}  // namespace
}  // namespace vorn::gui::wx
