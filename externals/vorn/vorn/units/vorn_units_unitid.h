#pragma once

#include <utility>

#include "vorn/base/vorn_string.h"

namespace vorn::units {

// A unit's identifier: "quantity:unit", optionally ":extra", or a bare unit
// ("temperature:C", "speed:mph", "C").
class UnitID {
public:
    UnitID() = default;
    explicit UnitID(const String& text);
    // From its parts, taken as they are (no ':' is parsed).
    UnitID(String unit, String quantity, String extra = {})
        : unit_(std::move(unit)), quantity_(std::move(quantity)), extra_(std::move(extra)) {}
    UnitID& operator=(const String& text);

    const String& unit() const { return unit_; }
    const String& quantity() const { return quantity_; }
    const String& extra() const { return extra_; }

    void setUnit(String unit) { unit_ = std::move(unit); }
    void setQuantity(String quantity) { quantity_ = std::move(quantity); }

    String toString() const;

    friend bool operator==(const UnitID&, const UnitID&) = default;

private:
    String unit_;
    String quantity_;
    String extra_;
};

}  // namespace vorn::units
