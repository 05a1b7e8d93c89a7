#pragma once

#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/signal/vorn_signal.h"

#include <cstdint>

namespace vorn::gui::wx {

// A text edit for a 64-bit integer shown in a base (2, 8, 10 or 16; base 16
// without a prefix). The text is the value: it is parsed whenever asked.
template <class Int>
class IntegerEdit : public TextEdit, public Buddyable {
public:
    // Shows the value in the base; emits nothing.
    void setValue(Int value);
    // The text in the base; 0 when it does not parse.
    Int value() const;
    int base() const { return base_; }
    // Reads and shows the text in base from now on; the caller shows the value again.
    void setBase(int base) { base_ = base; }

    double buddyValue() const override { return static_cast<double>(value()); }
    // Emits valueChanged, also when the value stays.
    void setBuddyValue(double value) override;
    BuddyTraits buddyTraits() const override;

    // The user committed a number.
    Signal<Int> valueChanged;

protected:
    IntegerEdit(wxWindow* parent, Int value, int base, long style, RCPtr<Validator> validator);

private:
    void onTextCommitted(const String& text);

    int base_;
};

extern template class IntegerEdit<std::int64_t>;
extern template class IntegerEdit<std::uint64_t>;

// Signed values; buddies see the 32-bit range.
class IntEdit : public IntegerEdit<std::int64_t> {
public:
    IntEdit(wxWindow* parent, std::int64_t value, int base = 10, long style = 0);
};

// Unsigned values; buddies see the 32-bit range.
class UIntEdit : public IntegerEdit<std::uint64_t> {
public:
    UIntEdit(wxWindow* parent, std::uint64_t value, int base = 10, long style = 0);
    // At most maximum, with at least minDigits digits (zero-padded).
    UIntEdit(wxWindow* parent, std::uint64_t value, std::uint64_t maximum, int minDigits, int base = 10,
             long style = 0);
};

// text as a number in base; ok tells whether it parsed (an empty text does not).
std::int64_t parseInt64(const String& text, int base, bool& ok);
std::uint64_t parseUInt64(const String& text, int base, bool& ok);

}  // namespace vorn::gui::wx
