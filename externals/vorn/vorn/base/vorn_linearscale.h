#pragma once

namespace vorn {

// A linear conversion of a raw value: raw * gain + offset.
struct LinearScale {
    LinearScale(double gainValue, double offsetValue) : gain(gainValue), offset(offsetValue) {}

    double gain;
    double offset;
};

}  // namespace vorn
