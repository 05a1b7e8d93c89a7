#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestal {

// A physical input that a display model measures, with the conversion of its
// raw value: linear (gain, offset) or a table of points.
struct PredefinedInput {
    // The number shared by the digital inputs; bits tells them apart.
    static constexpr int32_t digitalNumber = 17;

    PredefinedInput(int32_t number, std::string name, double gain, double offset, std::string units);
    PredefinedInput(int32_t number, std::string name, std::vector<double> tableX, std::vector<double> tableY,
                    std::string units);
    // The digital input on the given bit.
    PredefinedInput(std::string name, int32_t bit);

    int32_t number;
    std::string name;
    double gain;
    double offset;
    std::vector<double> tableX;
    std::vector<double> tableY;
    // Quantity and unit joined by a colon ("voltage:V"), or empty.
    std::string units;
    uint32_t bits = 0;
};

}  // namespace kestal
