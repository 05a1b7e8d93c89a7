#include "vorn/gui/wx/knobs/vorn_gui_wx_intedit.h"

#include "vorn/base/vorn_stringconv.h"

#include <limits>

namespace vorn::gui::wx {

namespace {

template <class Int>
Int parseIn(const String& text, int base, bool& ok) {
    ok = false;
    if constexpr (std::is_signed_v<Int>) {
        return stringToInt64(text, &ok, base);
    } else {
        return stringToUInt64(text, &ok, base);
    }
}

template <class Int>
Int fromBuddy(double value) {
    if constexpr (std::is_signed_v<Int>) {
        return buddyToInt64(value);
    } else {
        return buddyToUInt64(value);
    }
}

}  // namespace

std::int64_t parseInt64(const String& text, int base, bool& ok) {
    return parseIn<std::int64_t>(text, base, ok);
}

std::uint64_t parseUInt64(const String& text, int base, bool& ok) {
    return parseIn<std::uint64_t>(text, base, ok);
}

template <class Int>
IntegerEdit<Int>::IntegerEdit(wxWindow* parent, Int value, int base, long style, RCPtr<Validator> validator)
    : TextEdit(parent, String::number(value, base), style), base_(base) {
    setValidator(std::move(validator));
    textCommitted.connect([this](const String& text) { onTextCommitted(text); }, this);
}

template <class Int>
void IntegerEdit<Int>::setValue(Int value) {
    setText(String::number(value, base_));
}

template <class Int>
Int IntegerEdit<Int>::value() const {
    bool ok = false;
    const Int number = parseIn<Int>(text(), base_, ok);
    return ok ? number : 0;
}

template <class Int>
void IntegerEdit<Int>::setBuddyValue(double value) {
    setValue(fromBuddy<Int>(value));
    Update();
    valueChanged.emit(this->value());
}

template <class Int>
BuddyTraits IntegerEdit<Int>::buddyTraits() const {
    if constexpr (std::is_signed_v<Int>) {
        return {double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max()),
                1.0};
    } else {
        return {0.0, double(std::numeric_limits<std::uint32_t>::max()), 1.0};
    }
}

// Nothing is reformatted.
template <class Int>
void IntegerEdit<Int>::onTextCommitted(const String& text) {
    bool ok = false;
    const Int number = parseIn<Int>(text, base_, ok);
    if (ok) {
        valueChanged.emit(number);
    }
}

template class IntegerEdit<std::int64_t>;
template class IntegerEdit<std::uint64_t>;

IntEdit::IntEdit(wxWindow* parent, std::int64_t value, int base, long style)
    : IntegerEdit(parent, value, base, style, RCPtr<Validator>(new IntValidator(base))) {}

UIntEdit::UIntEdit(wxWindow* parent, std::uint64_t value, int base, long style)
    : IntegerEdit(parent, value, base, style, RCPtr<Validator>(new UIntValidator(base))) {}

UIntEdit::UIntEdit(wxWindow* parent, std::uint64_t value, std::uint64_t maximum, int minDigits, int base, long style)
    : IntegerEdit(parent, value, base, style, RCPtr<Validator>(new UIntValidator(maximum, base, minDigits))) {}

}  // namespace vorn::gui::wx
