#pragma once

#include "vorn/units/vorn_units_unit.h"

namespace vorn::units::test {

// A unit as the units document reader leaves it: user-sourced, and the maps
// it does not state at scale 0.
inline Unit documentUnit(const char* name, double m, double c = 0, const char* rel = "", double relM = 0,
                         double relC = 0) {
    Unit unit;
    unit.id = UnitID(String(name), String());
    unit.longName = name;
    unit.displayUnit = name;
    unit.m = m;
    unit.c = c;
    unit.rel = rel;
    unit.relM = relM;
    unit.relC = relC;
    unit.userSource = true;
    return unit;
}

}  // namespace vorn::units::test
