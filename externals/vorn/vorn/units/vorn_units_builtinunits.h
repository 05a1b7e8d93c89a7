#pragma once

#include "vorn/units/vorn_units_unitsmodel.h"

namespace vorn::units {

// The process-wide built-in quantities and units, built on first use under a
// thread-safe one-time initialisation; a failed build is tried again on the
// next call.
const UnitsModel& builtinUnits();

// Replaces the model's quantities by the built-in table, names and long
// names translated through the hook active now.
void fillBuiltinUnits(UnitsModel& model);

}  // namespace vorn::units
