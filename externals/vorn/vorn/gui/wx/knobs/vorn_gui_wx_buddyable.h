#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace vorn::gui::wx {

// The range and step a buddy works with; the defaults mean unbounded.
struct BuddyTraits {
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
    double step = 0.1;
};

// The face of a numeric control through which another control (a spin
// button, a knob, a drag on a label, a property binding) reads, sets and
// bounds its value without knowing its type. Values pass as doubles.
class Buddyable {
public:
    using TraitsFunction = std::function<BuddyTraits()>;

    Buddyable() = default;
    Buddyable(const Buddyable&) = delete;
    Buddyable& operator=(const Buddyable&) = delete;
    virtual ~Buddyable();

    virtual double buddyValue() const = 0;
    // Sets the value as if the user had entered it: the control applies its
    // limits, shows it and emits its value-changed signal.
    virtual void setBuddyValue(double value) = 0;
    virtual BuddyTraits buddyTraits() const = 0;

    // What buddies ask: the traits function when one is set (an owner whose
    // range depends on other values), else buddyTraits().
    BuddyTraits traits() const;
    void setTraitsFunction(TraitsFunction function) { traitsFunction_ = std::move(function); }

private:
    TraitsFunction traitsFunction_;
};

// Conversions of a buddy's double into the controls' own types: truncation
// toward zero, saturated at the type's limits, NaN as 0.
std::int32_t buddyToInt32(double value);
std::int64_t buddyToInt64(double value);
// The full unsigned range; negative values give 0.
std::uint64_t buddyToUInt64(double value);

}  // namespace vorn::gui::wx
