#include "vorn/gui/wx/knobs/vorn_gui_wx_doubleedit.h"

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_variant.h"
#include "vorn/signal/vorn_guardedptr.h"

#include <algorithm>
#include <cmath>

namespace vorn::gui::wx {

DoubleEdit::DoubleEdit(wxWindow* parent, double value, long style)
    : TextEdit(parent, String::number(value), style), value_(value) {
    TextEdit::setValidator(RCPtr<Validator>(new DoubleValidator));
    textCommitted.connect([this](const String& text) { onTextCommitted(text); }, this);
}

DoubleEdit::~DoubleEdit() = default;

// Halves round away from zero, and a negative zero becomes 0.
double DoubleEdit::rounded(double value) const {
    if (std::isnan(value) || precision_ < 0) {
        return value;
    }
    const double factor = std::pow(10.0, precision_);
    const double scaled = factor * value;
    return scaled < 0.0 ? (std::ceil(scaled - 0.5) + 0.0) / factor : std::floor(scaled + 0.5) / factor;
}

// The lowest double means no minimum, and then the highest no maximum.
double DoubleEdit::clamped(double value) const {
    if (std::isnan(value)) {
        return value;
    }
    if (minimum_ != std::numeric_limits<double>::lowest()) {
        return value > maximum_ ? maximum_ : std::max(minimum_, value);
    }
    return value > maximum_ && maximum_ != std::numeric_limits<double>::max() ? maximum_ : value;
}

String DoubleEdit::formatted() const {
    if (allowEmpty_ && std::isnan(value_)) {
        return String();
    }
    if (maxDecimals_ < 0) {
        return String::number(value_);
    }
    String text = String::number(value_, 'f', maxDecimals_);
    trimDecimalZeros(text);
    return text;
}

bool DoubleEdit::parse(const String& text) {
    if (text.isEmpty() && allowEmpty_) {
        value_ = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool ok = false;
    const double number = stringToDouble(text, &ok);
    if (ok) {
        value_ = clamped(rounded(number));
    }
    return ok;
}

void DoubleEdit::setValue(double value) {
    value_ = clamped(rounded(value));
    setText(formatted());
}

void DoubleEdit::setText(const String& text) {
    TextEdit::setText(text);
    parse(this->text());
}

void DoubleEdit::setMinimum(double minimum) {
    minimum_ = minimum;
    if (const double value = clamped(value_); value != value_) {
        setValue(value);
    }
}

void DoubleEdit::setAllowEmpty(bool allow) {
    allowEmpty_ = allow;
    if (auto* validator = dynamic_cast<DoubleValidator*>(this->validator().get())) {
        validator->emptyAllowed = allow;
    }
}

void DoubleEdit::setMaxDecimals(int decimals) {
    if (decimals != maxDecimals_) {
        maxDecimals_ = decimals;
        setText(formatted());
    }
}

void DoubleEdit::setPrecision(int decimals) {
    if (decimals == precision_) {
        return;
    }
    precision_ = decimals;
    if (const double value = rounded(value_); value != value_) {
        value_ = value;
        setText(formatted());
    }
}

std::shared_ptr<SettingsProperty> DoubleEdit::valueSetting(const String& key) {
    GuardedPtr<DoubleEdit> edit(this);
    return std::make_shared<SettingsPropertyLambda>(
        key, [edit] { return edit ? Variant(edit->text()) : Variant(); },
        [edit](const Variant& value) {
            if (edit && value.isValid()) {
                edit->setText(value.toString());
            }
        });
}

// An unordered comparison, so a NaN is always applied.
void DoubleEdit::setBuddyValue(double value) {
    if (value == value_) {
        return;
    }
    setValue(value);
    Update();
    valueChanged.emit(value_);
}

BuddyTraits DoubleEdit::buddyTraits() const {
    return {minimum_, maximum_, precision_ > 0 ? std::pow(10.0, -precision_) : 0.1};
}

// A slot may destroy the edit, so it is watched across the emission.
void DoubleEdit::onTextCommitted(const String& text) {
    GuardedPtr<DoubleEdit> self(this);
    if (parse(text)) {
        valueChanged.emit(value_);
    }
    if (self && formatted() != this->text()) {
        setText(formatted());
    }
}

}  // namespace vorn::gui::wx
