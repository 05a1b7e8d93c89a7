#pragma once

#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/signal/vorn_signal.h"

#include <limits>
#include <memory>

namespace vorn::gui::wx {

// A text edit for a real number, rounded to a precision, clamped to a range
// and shown with at most a number of decimals. An empty text may stand for
// no value (NaN).
class DoubleEdit : public TextEdit, public Buddyable {
public:
    DoubleEdit(wxWindow* parent, double value, long style = 0);
    ~DoubleEdit() override;

    // Rounds, clamps and shows the value; emits nothing.
    void setValue(double value);
    double value() const { return value_; }
    void setMinimum(double minimum);
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    void setAllowEmpty(bool allow);
    bool allowEmpty() const { return allowEmpty_; }
    // Shows at most decimals decimals, trailing zeros dropped; -1: no limit.
    void setMaxDecimals(int decimals);
    // Rounds values to decimals decimals; -1: no rounding.
    void setPrecision(int decimals);
    int precision() const { return precision_; }

    // Shows text and reads the value from it; emits nothing.
    void setText(const String& text) override;

    // The edit's text under key. The binding outlives nothing: once the edit
    // is gone it reads as invalid and ignores values.
    std::shared_ptr<SettingsProperty> valueSetting(const String& key);

    // The value's text as the edit shows it.
    String formatted() const;

    double buddyValue() const override { return value_; }
    // Emits valueChanged when the value changes.
    void setBuddyValue(double value) override;
    BuddyTraits buddyTraits() const override;

    // The user committed a new value.
    Signal<double> valueChanged;

private:
    double rounded(double value) const;
    double clamped(double value) const;
    // False, and the value kept, when text is not a number.
    bool parse(const String& text);
    void onTextCommitted(const String& text);

    double value_;
    int precision_ = -1;
    int maxDecimals_ = -1;
    bool allowEmpty_ = false;
    double minimum_ = std::numeric_limits<double>::lowest();
    double maximum_ = std::numeric_limits<double>::max();
};

}  // namespace vorn::gui::wx
