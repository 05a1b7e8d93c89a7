#pragma once

#include "vorn_string.h"

namespace vorn::units {

// A unit's identifier: "quantity:unit", optionally ":extra", or a bare unit
// ("temperature:C", "speed:mph", "C").
class UnitID {
public:
    UnitID() = default;
    explicit UnitID(const String& text);
    UnitID& operator=(const String& text);

    const String& unit() const { return unit_; }
    const String& quantity() const { return quantity_; }
    const String& extra() const { return extra_; }

    String toString() const;

    friend bool operator==(const UnitID&, const UnitID&) = default;

private:
    String unit_;
    String quantity_;
    String extra_;
};

}  // namespace vorn::units
