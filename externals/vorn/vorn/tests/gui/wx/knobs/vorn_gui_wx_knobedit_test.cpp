#include "vorn/gui/wx/knobs/vorn_gui_wx_knobedit.h"

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_knob.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbutton.h"

#include "vorn_gui_wx_knobstesting.h"

#include <algorithm>
#include <cmath>

namespace vorn::gui::wx {
namespace {

// A property from 0 to 50 shown with one decimal and a "V" after it; it
// refuses texts that are not numbers. Counts the knob positions it is given.
class VoltsValue : public EditValue {
public:
    void setText(const String& text) override {
        bool ok = false;
        const double number = stringToDouble(text, &ok);
        if (ok) {
            setValue(number);
        }
    }
    void setKnobPosition(double position) override {
        ++positionsSet;
        setValue(position * 50.0);
    }
    void setValue(double value) override { value_ = std::clamp(std::round(value * 10.0) / 10.0, 0.0, 50.0); }
    String text() const override { return String::number(value_, 'f', 1) + String("V"); }
    double knobPosition() const override { return value_ / 50.0; }
    double value() const override { return value_; }
    void step(int steps) override { setValue(value_ + steps * 0.5); }
    BuddyTraits range() const override { return {0.0, 50.0, 0.5}; }

    int positionsSet = 0;

private:
    double value_ = 10.0;
};

class WxKnobEdit : public testing::KnobsTest {
protected:
    template <class Edit>
    Edit* make(Edit* edit) {
        add(edit);
        edit->setScale(100.0);
        testing::record(edit->valueChanged, changed_);
        return edit;
    }

    void commit(AbstractKnobEdit& edit, const char* typed) {
        testing::typeText(*edit.edit(), typed);
        edit.edit()->commit();
    }

    std::vector<double> changed_;
};

TEST_F(WxKnobEdit, CommittedTextsMoveTheKnobWithoutAnEditValue) {
    struct Case {
        const char* typed;
        double position;
        const char* shown;
        std::vector<double> changed;
    };
    // Offset 0, scale 100, starting at 0: the knob handler and the commit
    // each report a change.
    const Case cases[] = {
        {"12.5", 0.125, "12.5", {12.5, 12.5}},
        {"250", 1.0, "100", {100.0, 100.0}},
        {"abc", 0.0, "abc", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        changed_.clear();
        auto* edit = make(new KnobEdit(frame_, 0));
        commit(*edit, c.typed);
        EXPECT_DOUBLE_EQ(edit->knob()->position(), c.position);
        EXPECT_EQ(edit->edit()->text(), String(c.shown));
        EXPECT_EQ(changed_, c.changed);
    }
}

TEST_F(WxKnobEdit, SetValueShowsTheValueGivenAndEmitsOnlyThroughTheKnob) {
    auto* edit = make(new KnobEdit(frame_, 0));
    edit->setValue(150.0);
    EXPECT_EQ(edit->knob()->value(), 100.0);
    EXPECT_EQ(edit->edit()->text(), String("150"));
    EXPECT_EQ(changed_, std::vector<double>{100.0}) << "from the knob handler";
    changed_.clear();
    edit->setBuddyValue(40.0);
    EXPECT_EQ(changed_, (std::vector<double>{40.0, 40.0}));
    EXPECT_EQ(edit->GetValue(), "40") << "text-entry calls read the field";
}

TEST_F(WxKnobEdit, AnEditValueHoldsTheValueAndTheKnobNeverEchoes) {
    auto* edit = make(new KnobEdit(frame_, 0));
    RCPtr<VoltsValue> volts(new VoltsValue);
    edit->setEditValue(volts);
    EXPECT_EQ(edit->edit()->text(), String("10.0V"));
    EXPECT_DOUBLE_EQ(edit->knob()->position(), 0.2);
    changed_.clear();

    commit(*edit, "25");
    EXPECT_EQ(edit->edit()->text(), String("25.0V"));
    EXPECT_DOUBLE_EQ(edit->knob()->position(), 0.5);
    EXPECT_EQ(changed_, std::vector<double>{25.0});
    EXPECT_EQ(volts->positionsSet, 0) << "the knob moved quietly";

    edit->knob()->setPosition(0.1);
    EXPECT_EQ(edit->edit()->text(), String("5.0V"));
    EXPECT_EQ(changed_, (std::vector<double>{25.0, 5.0}));
    EXPECT_EQ(edit->traits().step, 0.5);
}

TEST_F(WxKnobEdit, SpinStepsReportFromTheKnobAndFromTheSpin) {
    auto* edit = make(new SpinKnobEdit(frame_, 0, wxBORDER_THEME));
    edit->spinButton()->spun.emit(1);
    EXPECT_DOUBLE_EQ(edit->knob()->position(), 1.0 / 256.0);
    EXPECT_EQ(changed_.size(), 2u);

    RCPtr<VoltsValue> volts(new VoltsValue);
    edit->setEditValue(volts);
    changed_.clear();
    edit->spinButton()->spun.emit(-2);
    EXPECT_EQ(edit->value(), 9.0);
    EXPECT_EQ(edit->edit()->text(), String("9.0V"));
    EXPECT_EQ(changed_, std::vector<double>{9.0});
}

TEST_F(WxKnobEdit, TextEntryCallsActOnTheField) {
    auto* edit = make(new KnobEdit(frame_, 0));
    edit->ChangeValue("12.5");
    EXPECT_EQ(edit->edit()->GetValue(), "12.5");
    edit->SetSelection(1, 3);
    long from = 0;
    long to = 0;
    edit->GetSelection(&from, &to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
    edit->SetInsertionPointEnd();
    EXPECT_EQ(edit->GetInsertionPoint(), 4);
    EXPECT_EQ(edit->GetLastPosition(), 4);
}

TEST_F(WxKnobEdit, KeysReachTheKnobEditFirst) {
    auto* edit = make(new KnobEdit(frame_, 0));
    std::vector<int> seen;
    edit->Bind(wxEVT_KEY_DOWN, [&seen](wxKeyEvent& event) {
        seen.push_back(event.GetKeyCode());
        event.Skip(event.GetKeyCode() != WXK_F2);
    });
    testing::pressKey(*edit->edit(), WXK_F2, wxEVT_KEY_DOWN);
    testing::pressKey(*edit->knob(), 'A', wxEVT_KEY_DOWN);
    testing::pressKey(*edit->knob(), 'B', wxEVT_KEY_UP);
    EXPECT_EQ(seen, (std::vector<int>{WXK_F2, 'A'}));
}

TEST_F(WxKnobEdit, TheKnobStaysASquareAsTallAsTheEdit) {
    auto* edit = make(new KnobEdit(frame_, 0));
    edit->SetSize(wxSize(200, 40));
    EXPECT_EQ(edit->knob()->GetSize(), wxSize(40, 40));
    edit->SetSize(wxSize(200, 60));
    EXPECT_EQ(edit->knob()->GetSize(), wxSize(60, 60));
}

}  // namespace
}  // namespace vorn::gui::wx
