#include "vorn/gui/wx/edits/vorn_gui_wx_validator.h"

#include <algorithm>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

struct Patterns {
    const wchar_t* complete;
    const wchar_t* partial;
};

const Patterns doublePatterns{LR"(^[-\+]?((([0-9]*(\.[0-9]+)?)([eE][-\+]?[0-9]+)?))$)",
                              LR"(^[-\+]?((([0-9]*(\.[0-9]*)?)([eE]?[-\+]?[0-9]*)?))$)"};
const Patterns hexPatterns{LR"(^(0[xX])?[0-9a-fA-F]+$)", LR"(^(0[xX])?([0-9a-fA-F]|\w)*$)"};
const Patterns signedPatterns{LR"(^[-\+]?[0-9]+$)", LR"(^([-\+]|[0-9]|\w)*$)"};
const Patterns unsignedPatterns{LR"(^[0-9]+$)", LR"(^([0-9]|\w)*$)"};

const Patterns& integerPatterns(int base, bool isSigned) {
    if (base == 16) {
        return hexPatterns;
    }
    return isSigned ? signedPatterns : unsignedPatterns;
}

// The advanced syntax, since the extended one of the toolkit's engine knows
// no \w.
constexpr int regexFlags = wxRE_ADVANCED | wxRE_NOSUB;

// The complete pattern lets a sign or an exponent stand without a digit in
// front; such a text is no number yet.
bool hasMantissaDigit(const String& text) {
    const auto units = text.view();
    const auto end = std::find_if(units.begin(), units.end(), [](char16_t c) { return c == u'e' || c == u'E'; });
    return std::any_of(units.begin(), end, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Outside the range: more digits can bring a value towards zero no further,
// so only a value beyond the bound on its own side of zero is hopeless.
template <class T>
Validator::State judgeOutside(T value, T minimum, T maximum) {
    if (value >= 0) {
        return value > maximum ? Validator::Invalid : Validator::Intermediate;
    }
    return value < minimum ? Validator::Invalid : Validator::Intermediate;
}

}  // namespace

void Validator::fixup(String&) const {}

RegexValidator::RegexValidator(const wxString& complete, const wxString& partial) {
    setPatterns(complete, partial);
}

void RegexValidator::setPatterns(const wxString& complete, const wxString& partial) {
    complete_.Compile(complete, regexFlags);
    partial_.Compile(partial, regexFlags);
}

bool RegexValidator::matchesComplete(const String& text) const {
    return complete_.Matches(toWxString(text));
}

bool RegexValidator::matchesPartial(const String& text) const {
    return partial_.Matches(toWxString(text));
}

bool RegexValidator::judgeBlank(const String& text, bool emptyAllowed, State& state) const {
    if (text.indexOf(String(u" ")) >= 0) {
        state = Invalid;
        return true;
    }
    if (text.isEmpty()) {
        state = emptyAllowed ? Acceptable : Intermediate;
        return true;
    }
    return false;
}

bool RegexValidator::judgeShape(const String& text, State& state) const {
    if (!matchesPartial(text)) {
        state = Invalid;
        return true;
    }
    if (!matchesComplete(text)) {
        state = Intermediate;
        return true;
    }
    return false;
}

DoubleValidator::DoubleValidator() : RegexValidator(doublePatterns.complete, doublePatterns.partial) {}

Validator::State DoubleValidator::validate(const String& text, int&) const {
    if (State state; judgeBlank(text, emptyAllowed, state)) {
        return state;
    }
    if (minimum < 0 && text == String(u"-")) {
        return Intermediate;
    }
    if (!matchesPartial(text)) {
        return Invalid;
    }
    const bool complete = matchesComplete(text) && hasMantissaDigit(text);
    if (!rangeCheck) {
        return complete ? Acceptable : Intermediate;
    }
    bool ok = true;
    const double value = stringToDouble(text, &ok);
    if (!ok) {
        return complete ? Acceptable : Intermediate;
    }
    return judgeRange(value, complete);
}

Validator::State DoubleValidator::judgeRange(double value, bool complete) const {
    if (value < 0 && minimum >= 0) {
        return Invalid;
    }
    if (value < minimum || value > maximum) {
        return judgeOutside(value, minimum, maximum);
    }
    return complete ? Acceptable : Intermediate;
}

IntValidator::IntValidator(int base)
    : RegexValidator(integerPatterns(base, true).complete, integerPatterns(base, true).partial), base_(base) {}

Validator::State IntValidator::validate(const String& text, int&) const {
    if (State state; judgeBlank(text, emptyAllowed, state)) {
        return state;
    }
    if (minimum < 0 && text == String(u"-")) {
        return Intermediate;
    }
    if (State state; judgeShape(text, state)) {
        return state;
    }
    bool ok = true;
    const std::int32_t value = stringToInt32(text, &ok, base_);
    if (!ok || (value < 0 && minimum >= 0)) {
        return Invalid;
    }
    if (value < minimum || value > maximum) {
        return judgeOutside(value, minimum, maximum);
    }
    return Acceptable;
}

UIntValidator::UIntValidator(int base) : UIntValidator(std::numeric_limits<std::uint64_t>::max(), base, 0) {}

UIntValidator::UIntValidator(std::uint64_t maximum, int base, int minDigits)
    : RegexValidator(integerPatterns(base, false).complete, integerPatterns(base, false).partial), maximum(maximum),
      base_(base), minDigits_(minDigits) {}

void UIntValidator::setBase(int base) {
    base_ = base;
    const Patterns& patterns = integerPatterns(base, false);
    setPatterns(patterns.complete, patterns.partial);
}

Validator::State UIntValidator::validate(const String& text, int&) const {
    if (State state; judgeBlank(text, emptyAllowed, state)) {
        return state;
    }
    if (State state; judgeShape(text, state)) {
        return state;
    }
    bool ok = true;
    const std::uint64_t value = stringToUInt64(text, &ok, base_);
    if (!ok || value > maximum) {
        return Invalid;
    }
    if (value < minimum) {
        return Intermediate;
    }
    return static_cast<int>(text.length()) < minDigits_ ? Intermediate : Acceptable;
}

void UIntValidator::fixup(String& text) const {
    if (static_cast<int>(text.length()) < minDigits_) {
        text = text.padded(minDigits_, u'0');
    }
}

}  // namespace vorn::gui::wx
