#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"

#include <wx/tglbtn.h>

#include <vector>

#include "vorn/app/vorn_settings.h"
#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_hyperlink.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_radiobutton.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_togglebutton.h"
#include "vorn_gui_wx_controlstest.h"

namespace vorn::gui::wx {
namespace {

using namespace controlstest;

using WxCheckBox = ControlsFrame;

// What a check box's two signals carried.
struct Recorder {
    explicit Recorder(CheckBox* box) {
        box->clicked.connect([this](bool checked) { clicks.push_back(checked); });
        box->valueChanged.connect([this](bool checked) { changes.push_back(checked); });
    }
    std::vector<bool> clicks;
    std::vector<bool> changes;
};

void userClick(wxCheckBox* box, wxCheckBoxState next) {
    box->wxCheckBox::SetValue(next == wxCHK_CHECKED);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(next);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

TEST_F(WxCheckBox, ProgramChangesEmitValueChangedOnlyWhenTheStateChanges) {
    auto* box = new CheckBox(frame_, "three", wxCHK_3STATE);
    Recorder seen(box);
    const struct {
        const char* step;
        wxCheckBoxState state;
        std::vector<bool> changes;
    } steps[] = {
        {"same state", wxCHK_UNCHECKED, {}},
        {"checked", wxCHK_CHECKED, {true}},
        {"checked again", wxCHK_CHECKED, {true}},
        {"undetermined", wxCHK_UNDETERMINED, {true, false}},
        {"unchecked", wxCHK_UNCHECKED, {true, false, false}},
    };
    for (const auto& step : steps) {
        box->Set3StateValue(step.state);
        EXPECT_EQ(box->Get3StateValue(), step.state) << step.step;
        EXPECT_EQ(seen.changes, step.changes) << step.step;
    }
    box->SetValue(true);
    box->SetValue(true);
    EXPECT_EQ(seen.changes, (std::vector<bool>{true, false, false, true})) << "SetValue goes the same way";
    EXPECT_TRUE(seen.clicks.empty());
}

TEST_F(WxCheckBox, UserClicksEmitClickedAndStopThere) {
    auto* box = new CheckBox(frame_, "box");
    Recorder seen(box);
    int reachedFrame = 0;
    frame_->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++reachedFrame; });
    userClick(box, wxCHK_CHECKED);
    userClick(box, wxCHK_UNCHECKED);
    EXPECT_EQ(seen.clicks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(seen.changes.empty()) << "a click is not a program change";
    EXPECT_EQ(reachedFrame, 0);
}

TEST_F(WxCheckBox, SettingsBindingSavesAndLoadsTheState) {
    auto* twoState = new CheckBox(frame_, "two");
    auto* threeState = new CheckBox(frame_, "three", wxCHK_3STATE);
    const struct {
        const char* load;
        CheckBox* box;
        Variant value;
        wxCheckBoxState state;
        Variant saved;
    } cases[] = {
        {"true", twoState, Variant(true), wxCHK_CHECKED, Variant(true)},
        {"false", twoState, Variant(false), wxCHK_UNCHECKED, Variant(false)},
        {"1 into two states", twoState, Variant(1), wxCHK_CHECKED, Variant(true)},
        {"5 is ignored", twoState, Variant(5), wxCHK_CHECKED, Variant(true)},
        {"2 has no place in two states", twoState, Variant(2), wxCHK_CHECKED, Variant(true)},
        {"2 into three states", threeState, Variant(2), wxCHK_UNDETERMINED, Variant(2)},
        {"null changes nothing", threeState, Variant::null(), wxCHK_UNDETERMINED, Variant(2)},
        {"0", threeState, Variant(0), wxCHK_UNCHECKED, Variant(false)},
    };
    for (const auto& c : cases) {
        const auto setting = c.box->valueSetting("dialog/option");
        setting->setValue(c.value);
        EXPECT_EQ(c.box->Get3StateValue(), c.state) << c.load;
        EXPECT_EQ(setting->getValue(), c.saved) << c.load;
    }
}

TEST_F(WxCheckBox, SettingsBindingOutlivesItsBox) {
    auto* box = new CheckBox(frame_, "box");
    const auto setting = box->valueSetting("dialog/option");
    box->Destroy();
    setting->setValue(Variant(true));
    EXPECT_FALSE(setting->getValue().isValid());
}

TEST_F(WxCheckBox, SlotsOfADeadReceiverAreNotCalled) {
    auto* box = new CheckBox(frame_, "box");
    int calls = 0;
    {
        GuardedObject receiver;
        box->valueChanged.connect([&] { ++calls; }, &receiver);
    }
    box->SetValue(true);
    EXPECT_EQ(calls, 0);
}

using WxRadioButton = ControlsFrame;

TEST_F(WxRadioButton, ClicksAndProgramChangesHaveTheirOwnSignals) {
    auto* first = new RadioButton(frame_, "first", wxRB_GROUP);
    auto* second = new RadioButton(frame_, "second");
    std::vector<std::string> seen;
    second->clicked.connect([&] { seen.push_back("clicked"); });
    second->userValueChanged.connect([&](bool value) { seen.push_back(value ? "user on" : "user off"); });
    second->valueChanged.connect([&](bool value) { seen.push_back(value ? "on" : "off"); });
    int reachedFrame = 0;
    frame_->Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent&) { ++reachedFrame; });

    EXPECT_TRUE(first->GetValue());
    second->SetValue(true);
    second->SetValue(true);
    EXPECT_FALSE(first->GetValue()) << "the group keeps one on";
    second->wxRadioButton::SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, second->GetId());
    event.SetEventObject(second);
    second->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "clicked", "user on"}));
    EXPECT_EQ(reachedFrame, 1) << "the click travels on";
}

using WxToggleButton = ControlsFrame;

TEST_F(WxToggleButton, TwoClicksEndOffWithTwoOfEverything) {
    auto* button = add(new ToggleButton(frame_, Icon(), "Toggle"));
    show();
    std::vector<bool> changes;
    std::vector<bool> toggles;
    std::vector<int> events;
    button->valueChanged.connect([&](bool value) { changes.push_back(value); });
    button->toggled.connect([&](bool value) { toggles.push_back(value); });
    frame_->Bind(wxEVT_TOGGLEBUTTON, [&](wxCommandEvent& event) { events.push_back(event.GetInt()); });
    int buttonEvents = 0;
    frame_->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++buttonEvents; });

    click(button);
    EXPECT_TRUE(button->GetValue());
    EXPECT_TRUE(button->isPushed()) << "on shows pushed";
    EXPECT_EQ(button->GetButtonState(), ButtonBase::Pressed);
    sendKey(button, wxEVT_KEY_DOWN, WXK_SPACE);
    sendKey(button, wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_FALSE(button->GetValue());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    EXPECT_EQ(events, (std::vector<int>{1, 0}));
    EXPECT_EQ(buttonEvents, 0);
}

TEST_F(WxToggleButton, ProgramChangesEmitValueChangedButNotToggled) {
    auto* button = new ToggleButton(frame_, Icon(), "Toggle");
    int changes = 0;
    int toggles = 0;
    button->valueChanged.connect([&] { ++changes; });
    button->toggled.connect([&] { ++toggles; });
    button->SetValue(true);
    button->SetValue(true);
    wxCommandEvent command(wxEVT_TOGGLEBUTTON, button->GetId());
    command.SetInt(0);
    button->Command(command);
    EXPECT_FALSE(button->GetValue());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(toggles, 0);
}

TEST_F(WxToggleButton, OnButtonsUseThePushedColoursAndHoverPushedWhenHovered) {
    auto* button = add(new Paintable<ToggleButton>(frame_, Icon(), "Toggle"));
    const auto corner = [button] { return pixel(button->picture(), {6, 6}); };
    button->pushedBackground = Colour{0, 150, 0, 255};
    button->hoverBackground = Colour{0, 0, 150, 255};
    show();
    button->SetValue(true);
    EXPECT_EQ(corner(), wxColour(0, 150, 0));
    sendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(6, 6));
    EXPECT_EQ(corner(), wxColour(0, 0, 150)) << "hover-pushed falls back to hover";
    button->hoverPushedBackground = Colour{150, 0, 0, 255};
    EXPECT_EQ(corner(), wxColour(150, 0, 0));
}

TEST_F(WxToggleButton, UpdateUiHandlersSetTheValue) {
    auto* button = add(new ToggleButton(frame_, Icon(), "Toggle"));
    show();
    frame_->Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); }, button->GetId());
    button->UpdateWindowUI();
    EXPECT_TRUE(button->GetValue());
}

using WxHyperlink = ControlsFrame;

TEST_F(WxHyperlink, SlotsTakeTheClickElseItTravelsOn) {
    auto* link = new Hyperlink(frame_, "link");
    int reachedFrame = 0;
    frame_->Bind(wxEVT_HYPERLINK, [&](wxHyperlinkEvent&) { ++reachedFrame; });
    const auto userClick = [link] {
        wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
        link->GetEventHandler()->ProcessEvent(event);
    };
    userClick();
    EXPECT_EQ(reachedFrame, 1) << "without a slot the link's own action runs";
    int slotCalls = 0;
    link->clicked.connect([&] { ++slotCalls; });
    userClick();
    EXPECT_EQ(slotCalls, 1);
    EXPECT_EQ(reachedFrame, 1);
    EXPECT_EQ(link->GetNormalColour(), wxColour(0, 74, 255));
    EXPECT_EQ(link->GetHoverColour(), wxColour(170, 0, 0));
}

using WxChoiceControls = ControlsFrame;

TEST_F(WxChoiceControls, Screenshot) {
    add(new CheckBox(frame_, "Checked"))->SetValue(true);
    add(new CheckBox(frame_, "Undetermined", wxCHK_3STATE))->Set3StateValue(wxCHK_UNDETERMINED);
    add(new RadioButton(frame_, "First", wxRB_GROUP));
    add(new RadioButton(frame_, "Second"))->Disable();
    add(new ToggleButton(frame_, Icon(), "Toggled on"))->SetValue(true);
    add(new ToggleButton(frame_, Icon(), "Toggled off"));
    add(new Hyperlink(frame_, "A link"));
    screenshot("controls-choices");
}

}  // namespace
}  // namespace vorn::gui::wx
