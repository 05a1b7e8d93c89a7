#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbox.h"

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_doubleedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_intedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbutton.h"

#include "vorn_gui_wx_knobstesting.h"

#include <wx/tooltip.h>

namespace vorn::gui::wx {
namespace {

using testing::KnobsTest;

// Clicks a button as the toolkit reports it.
void click(Button& button) {
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.HandleWindowEvent(event);
}

class WxSpinBox : public KnobsTest {
protected:
    SpinBox* box(int minimum, int maximum, int value) {
        auto* spin = add(new SpinBox(frame_, minimum, maximum, value));
        testing::record(spin->valueChanged, changed_);
        testing::record(spin->stepped, stepped_);
        testing::record(spin->entered, entered_);
        return spin;
    }

    std::vector<int> changed_;
    std::vector<int> stepped_;
    std::vector<int> entered_;
};

TEST_F(WxSpinBox, KeysAndArrowsStepWithinTheRange) {
    struct Case {
        int value;
        int key;
        int after;
        bool changes;
    };
    // Range 0..10.
    const Case cases[] = {
        {10, WXK_UP, 10, false}, {0, WXK_DOWN, 0, false}, {3, WXK_UP, 4, true}, {3, WXK_DOWN, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        changed_.clear();
        stepped_.clear();
        SpinBox* spin = box(0, 10, c.value);
        testing::pressKey(*spin->edit(), c.key);
        EXPECT_EQ(spin->value(), c.after);
        EXPECT_EQ(spin->edit()->value(), c.after);
        EXPECT_EQ(stepped_, std::vector<int>{c.key == WXK_UP ? 1 : -1});
        EXPECT_EQ(changed_.size(), c.changes ? 1u : 0u);
    }
    SpinBox* spin = box(0, 10, 5);
    click(*spin->spinButton()->upButton());
    click(*spin->spinButton()->downButton());
    click(*spin->spinButton()->downButton());
    EXPECT_EQ(spin->value(), 4);
    testing::pressKey(*spin->edit(), 'a');
    EXPECT_EQ(spin->value(), 4);
}

TEST_F(WxSpinBox, CommittedTextIsClampedOrRestored) {
    struct Case {
        const char* typed;
        int value;
        const char* shown;
        std::vector<int> changed;
    };
    // Range -5..10, starting at 3.
    const Case cases[] = {
        {"7", 7, "7", {7}}, {"99", 10, "10", {10}}, {"-100", -5, "-5", {-5}}, {"", 3, "3", {}}, {"3", 3, "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        changed_.clear();
        SpinBox* spin = box(-5, 10, 3);
        testing::typeText(*spin->edit(), c.typed);
        spin->edit()->commit();
        EXPECT_EQ(spin->value(), c.value);
        EXPECT_EQ(spin->edit()->text(), String(c.shown));
        EXPECT_EQ(changed_, c.changed);
    }
}

TEST_F(WxSpinBox, EnterCommitsThenReportsEachTime) {
    SpinBox* spin = box(0, 10, 3);
    testing::typeText(*spin->edit(), "7");
    testing::pressEnter(*spin->edit());
    testing::pressEnter(*spin->edit());
    EXPECT_EQ(changed_, std::vector<int>{7});
    EXPECT_EQ(entered_, (std::vector<int>{7, 7}));
}

TEST_F(WxSpinBox, BuddyTruncatesClampsAndEmitsTwiceOnAChange) {
    struct Case {
        double set;
        int value;
        std::vector<int> changed;
    };
    const Case cases[] = {
        {7.9, 7, {7, 7}},
        {3.0, 3, {3}},
        {-7.9, 0, {0, 0}},
        {1e12, 10, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        changed_.clear();
        SpinBox* spin = box(0, 10, 3);
        spin->setBuddyValue(c.set);
        EXPECT_EQ(spin->buddyValue(), c.value);
        EXPECT_EQ(changed_, c.changed);
    }
    const BuddyTraits traits = box(-2, 9, 0)->traits();
    EXPECT_EQ(traits.minimum, -2.0);
    EXPECT_EQ(traits.maximum, 9.0);
    EXPECT_EQ(traits.step, 1.0);
}

TEST_F(WxSpinBox, AStepSlotMayDestroyTheBox) {
    SpinBox* spin = box(0, 10, 3);
    spin->valueChanged.connect([spin] { spin->Destroy(); });
    testing::pressKey(*spin, WXK_UP);
    EXPECT_TRUE(stepped_.empty());
}

TEST_F(WxSpinBox, TheToolTipShowsOnTheEditToo) {
    SpinBox* spin = box(0, 10, 3);
    spin->SetToolTip("tip");
    EXPECT_EQ(spin->edit()->GetToolTipText(), "tip");
    spin->UnsetToolTip();
    EXPECT_EQ(spin->edit()->GetToolTipText(), "");
}

using WxSpinButton = KnobsTest;

TEST_F(WxSpinButton, OnlyPolicyZeroLetsTheArrowsTakeTheFocus) {
    const std::pair<int, bool> cases[] = {{-1, true}, {0, true}, {1, false}, {2, false}};
    for (const auto& [policy, arrowsFocus] : cases) {
        SCOPED_TRACE(policy);
        auto* spin = add(new SpinButton(frame_));
        spin->setFocusPolicy(policy);
        EXPECT_EQ(spin->focusPolicy(), policy == -1 ? 0 : policy);
        EXPECT_EQ(spin->upButton()->AcceptsFocus(), arrowsFocus);
        EXPECT_EQ(spin->downButton()->AcceptsFocus(), arrowsFocus);
    }
    std::vector<int> spun;
    auto* spin = add(new SpinButton(frame_));
    testing::record(spin->spun, spun);
    click(*spin->upButton());
    click(*spin->downButton());
    EXPECT_EQ(spun, (std::vector<int>{1, -1}));
}

using WxSpinBoxDouble = KnobsTest;

TEST_F(WxSpinBoxDouble, StepsByTheIncrementAndClamps) {
    struct Case {
        double value;
        int key;
        double after;
    };
    // Range 0..2, increment 0.25.
    const Case cases[] = {{1.0, WXK_DOWN, 0.75}, {1.0, WXK_UP, 1.25}, {1.9, WXK_UP, 2.0}, {0.1, WXK_DOWN, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* spin = add(new SpinBoxDouble(frame_, 0.0, 2.0, c.value, 0.25));
        std::vector<int> stepped;
        testing::record(spin->stepped, stepped);
        testing::pressKey(*spin->spinButton(), c.key);
        EXPECT_DOUBLE_EQ(spin->value(), c.after);
        EXPECT_DOUBLE_EQ(spin->edit()->value(), c.after);
        EXPECT_EQ(stepped.size(), 1u);
    }
}

TEST_F(WxSpinBoxDouble, SettingAValueTwiceEmitsOnceAndBadTextIsRestored) {
    auto* spin = add(new SpinBoxDouble(frame_, -10.0, 10.0, 1.0, 0.5));
    std::vector<double> changed;
    testing::record(spin->valueChanged, changed);
    spin->setValue(2.5);
    spin->setValue(2.5);
    EXPECT_EQ(changed, std::vector<double>{2.5});
    testing::typeText(*spin->edit(), "12");
    spin->edit()->commit();
    EXPECT_EQ(spin->value(), 10.0);
    EXPECT_EQ(spin->edit()->text(), String("10"));
    EXPECT_DOUBLE_EQ(spin->traits().step, 0.1);
}

// Counts from a start in steps of 2 and shows "none" for -1.
class EvenDelegate : public SpinBoxDelegate {
public:
    String text() override { return value_ == -1 ? String("none") : String::number(value_); }
    bool parse(const String& text) override {
        if (text == String("none")) {
            return change(-1);
        }
        bool ok = false;
        const int number = stringToInt32(text, &ok);
        return ok && number % 2 == 0 && change(number);
    }
    bool step(int delta) override { return change(value_ + 2 * delta); }
    Variant value() override { return Variant(value_); }
    bool setValue(const Variant& value) override { return change(value.toInt()); }

private:
    bool change(int value) {
        if (value == value_ || value < -1) {
            return false;
        }
        value_ = value;
        return true;
    }

    int value_ = -1;
};

using WxSpinBoxGeneric = KnobsTest;

TEST_F(WxSpinBoxGeneric, TheDelegateDecidesValueTextAndSteps) {
    auto* spin = add(new SpinBoxGeneric(frame_, std::make_unique<EvenDelegate>()));
    std::vector<int> changed;
    spin->valueChanged.connect([&changed](const Variant& value) { changed.push_back(value.toInt()); });
    EXPECT_EQ(spin->edit()->text(), String("none"));
    testing::pressKey(*spin, WXK_UP);
    EXPECT_EQ(spin->edit()->text(), String("1"));
    testing::typeText(*spin->edit(), "7");
    spin->edit()->commit();
    EXPECT_EQ(spin->edit()->text(), String("1")) << "a refused text shows the delegate's again";
    spin->setText("4");
    spin->setValue(Variant(4));
    testing::pressKey(*spin, WXK_DOWN);
    EXPECT_EQ(changed, (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(spin->value().toInt(), 2);
}

}  // namespace
}  // namespace vorn::gui::wx
