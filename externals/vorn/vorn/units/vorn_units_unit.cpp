#include "vorn/units/vorn_units_unit.h"

#include <utility>

namespace vorn::units {

Unit::Unit(const String& longName, const String& displayUnit, const String& name, double m, double c)
    : id(name, String()), longName(longName), displayUnit(displayUnit), m(m), c(c), relM(m), relC(c) {}

Unit::Unit(const String& longName, const String& name, double m, double c) : Unit(longName, name, name, m, c) {}

Unit::Unit(const Unit& unit, std::vector<String> aliases) : Unit(unit) {
    this->aliases = std::move(aliases);
}

}  // namespace vorn::units
