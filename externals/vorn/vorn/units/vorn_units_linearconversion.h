#pragma once

namespace vorn::units {

// value_out = m * value_in + c. Every unit conversion ends as one of these.
struct LinearConversion {
    double m = 1.0;
    double c = 0.0;

    bool isIdentity() const { return m == 1.0 && c == 0.0; }
    double apply(double value) const { return m * value + c; }

    // This map applied after `before`: (m * before.m, m * before.c + c).
    // An exact identity on either side leaves the other unchanged, so
    // conversions between equal units stay exactly (1, 0).
    LinearConversion after(const LinearConversion& before) const;
    // (1/m, -c/m); a scale of exactly 0 counts as 1, since it marks a map
    // that was never given.
    LinearConversion inverse() const;

    friend bool operator==(const LinearConversion&, const LinearConversion&) = default;
};

}  // namespace vorn::units
