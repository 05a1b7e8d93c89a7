#pragma once

#include <map>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/units/vorn_units_linearconversion.h"
#include "vorn/units/vorn_units_unitid.h"

namespace vorn {
class Archive;
}

namespace vorn::units {

// One unit of a quantity, held by value. (m, c) maps the quantity's root
// unit to this one, (relM, relC) the relative unit named by `rel` (the root
// when rel is empty). A scale of exactly 0 means the map was not given; the
// resolver derives it before any conversion needs it.
class Unit {
public:
    // Empty texts, identity maps: the start of a unit read from a document.
    Unit() = default;
    Unit(const String& longName, const String& displayUnit, const String& name, double m, double c);
    // The display unit is the name.
    Unit(const String& longName, const String& name, double m, double c);
    Unit(const Unit& unit, std::vector<String> aliases);

    LinearConversion fromRoot() const { return {m, c}; }
    LinearConversion fromRelative() const { return {relM, relC}; }
    // True while either map still waits for the resolver.
    bool lacksMap() const { return relM == 0.0 || m == 0.0; }

    // The current "unit" element of a units document, by the archive's
    // direction; reading replaces the whole unit. Written and read with the
    // rest of the document in vorn_units_unitsxml.cpp.
    void serialize(Archive& archive);

    UnitID id;
    String longName;
    String displayUnit;
    double m = 1.0;
    double c = 0.0;
    double relM = 1.0;
    double relC = 0.0;
    std::vector<String> aliases;
    String rel;
    bool userSource = false;
    std::map<String, String> attributes;
    String description;
};

}  // namespace vorn::units
