#pragma once

#include "vorn/base/vorn_variant.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_signal.h"

#include <memory>

namespace vorn::gui::wx {

class DoubleEdit;
class IntEdit;
class SpinButton;
class TextEdit;

// What the spin boxes share: a borderless edit with a spin button at its
// right inside a themed border; Up and Down step, Enter commits and reports.
class SpinBoxBase : public Panel {
public:
    SpinButton* spinButton() const { return spinButton_; }

protected:
    SpinBoxBase(wxWindow* parent, long style);

    // Lays out edit (made by the derived class) beside the spin button and
    // connects both.
    void setUp(TextEdit* edit);
    TextEdit* textEdit() const { return textEdit_; }

    // direction is +1 or -1.
    virtual void step(int direction) = 0;
    virtual void commit(const String& text) = 0;
    virtual void emitEntered() = 0;

    // The edit shows the box's tool tip too.
    void DoSetToolTip(wxToolTip* tip) override;

    // The edit's style: borderless, with the caller's alignment bits.
    static long editStyle(long style);

    // Up and Down step; other keys pass on.
    virtual void onChar(wxKeyEvent& event);

private:
    void onEnter(const String& text);

    TextEdit* textEdit_ = nullptr;
    SpinButton* spinButton_ = nullptr;
};

// A number within [minimum, maximum]: every change is clamped, and a
// buddy's change is announced once more after the box's own.
template <class T, class Edit>
class NumericSpinBox : public SpinBoxBase, public Buddyable {
public:
    // Clamps; a change is shown and emitted.
    void setValue(T value);
    T value() const { return value_; }
    T minimum() const { return minimum_; }
    T maximum() const { return maximum_; }
    Edit* edit() const { return edit_; }

    double buddyValue() const override { return static_cast<double>(value_); }
    void setBuddyValue(double value) override;

    Signal<T> valueChanged;
    Signal<T> entered;
    // Every step, also one at a limit that changed nothing.
    Signal<int> stepped;

protected:
    NumericSpinBox(wxWindow* parent, long style, T minimum, T maximum, T value);

    // Lays out the edit made by the derived class.
    void setEdit(Edit* edit);
    virtual void showValue() = 0;
    // False when text is not a number.
    virtual bool parse(const String& text, T& number) const = 0;
    virtual T stepSize() const = 0;
    virtual T fromBuddy(double value) const = 0;

    void step(int direction) override;
    void commit(const String& text) override;
    void emitEntered() override { entered.emit(value_); }

private:
    Edit* edit_ = nullptr;
    T value_;
    T minimum_;
    T maximum_;
};

extern template class NumericSpinBox<int, IntEdit>;
extern template class NumericSpinBox<double, DoubleEdit>;

// An integer in steps of 1.
class SpinBox : public NumericSpinBox<int, IntEdit> {
public:
    // Border bits of style go to the box, alignment bits to the edit.
    SpinBox(wxWindow* parent, int minimum, int maximum, int value, long style = wxBORDER_THEME);

    BuddyTraits buddyTraits() const override { return {double(minimum()), double(maximum()), 1.0}; }

protected:
    void showValue() override;
    // Any base its prefix names.
    bool parse(const String& text, int& number) const override;
    int stepSize() const override { return 1; }
    int fromBuddy(double value) const override { return buddyToInt32(value); }
};

// A real number in steps of an increment, right-aligned.
class SpinBoxDouble : public NumericSpinBox<double, DoubleEdit> {
public:
    SpinBoxDouble(wxWindow* parent, double minimum, double maximum, double value, double increment);

    double increment() const { return increment_; }

    BuddyTraits buddyTraits() const override { return {minimum(), maximum(), 0.1}; }

protected:
    void showValue() override;
    bool parse(const String& text, double& number) const override;
    double stepSize() const override { return increment_; }
    double fromBuddy(double value) const override { return value; }

private:
    double increment_;
};

// Supplies the value, text, parsing and stepping of a SpinBoxGeneric.
class SpinBoxDelegate {
public:
    virtual ~SpinBoxDelegate() = default;
    // The text that shows the current value.
    virtual String text() = 0;
    // True when text gave a new current value.
    virtual bool parse(const String& text) = 0;
    // True when the value changed; delta is +1 or -1.
    virtual bool step(int delta) = 0;
    virtual Variant value() = 0;
    // True when the value changed.
    virtual bool setValue(const Variant& value) = 0;
};

// A spin box whose value, text, parsing and stepping come from a delegate.
class SpinBoxGeneric : public SpinBoxBase {
public:
    SpinBoxGeneric(wxWindow* parent, std::unique_ptr<SpinBoxDelegate> delegate, long style = wxBORDER_THEME);

    void setValue(const Variant& value);
    Variant value() const { return delegate_->value(); }
    // Shows text and takes it as if the user had committed it.
    void setText(const String& text);
    SpinBoxDelegate& delegate() const { return *delegate_; }
    TextEdit* edit() const { return textEdit(); }

    Signal<const Variant&> valueChanged;
    Signal<const Variant&> entered;

protected:
    void step(int direction) override;
    void commit(const String& text) override;
    void emitEntered() override { entered.emit(delegate_->value()); }

private:
    void showAndEmit();

    std::unique_ptr<SpinBoxDelegate> delegate_;
};

}  // namespace vorn::gui::wx
