#include "designer/setup/predefinedinput.h"

#include <utility>

namespace kestal {

PredefinedInput::PredefinedInput(int32_t number, std::string name, double gain, double offset, std::string units)
    : number(number), name(std::move(name)), gain(gain), offset(offset), units(std::move(units)) {}

PredefinedInput::PredefinedInput(int32_t number, std::string name, std::vector<double> tableX,
                                 std::vector<double> tableY, std::string units)
    : number(number), name(std::move(name)), gain(1.0), offset(0.0), tableX(std::move(tableX)),
      tableY(std::move(tableY)), units(std::move(units)) {}

PredefinedInput::PredefinedInput(std::string name, int32_t bit)
    : number(digitalNumber), name(std::move(name)), gain(1.0), offset(0.0), bits(uint32_t{1} << bit) {}

}  // namespace kestal
