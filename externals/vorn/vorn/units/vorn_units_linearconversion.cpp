#include "vorn/units/vorn_units_linearconversion.h"

namespace vorn::units {

LinearConversion LinearConversion::after(const LinearConversion& before) const {
    if (before.isIdentity()) {
        return *this;
    }
    if (isIdentity()) {
        return before;
    }
    return {m * before.m, m * before.c + c};
}

LinearConversion LinearConversion::inverse() const {
    if (isIdentity()) {
        return *this;
    }
    const double scale = m == 0.0 ? 1.0 : m;
    return {1.0 / scale, -c / scale};
}

}  // namespace vorn::units
