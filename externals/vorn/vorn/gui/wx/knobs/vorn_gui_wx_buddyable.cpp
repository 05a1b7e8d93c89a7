#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"

#include <cmath>

namespace vorn::gui::wx {

namespace {

// Truncates toward zero into Int; values beyond the limits saturate, since a
// cast of an unrepresentable double is undefined.
template <class Int>
Int saturatingCast(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The limits as doubles: the lowest is a power of two (exact), and the
    // highest rounds up to the next power of two, which is already too big.
    constexpr double below = static_cast<double>(std::numeric_limits<Int>::lowest());
    constexpr double above = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (value <= below) {
        return std::numeric_limits<Int>::lowest();
    }
    if (value >= above) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(std::trunc(value));
}

}  // namespace

Buddyable::~Buddyable() = default;

BuddyTraits Buddyable::traits() const {
    return traitsFunction_ ? traitsFunction_() : buddyTraits();
}

std::int32_t buddyToInt32(double value) {
    return saturatingCast<std::int32_t>(value);
}

std::int64_t buddyToInt64(double value) {
    return saturatingCast<std::int64_t>(value);
}

std::uint64_t buddyToUInt64(double value) {
    return saturatingCast<std::uint64_t>(value);
}

}  // namespace vorn::gui::wx
