#pragma once

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_signal.h"
#include "vorn/units/vorn_units_unitsmodel.h"

namespace vorn::units {

// The read-only view of a unit system that editors receive.
class UnitSystemImmutable {
public:
    virtual ~UnitSystemImmutable() = default;

    // The merged list that lookups and conversions use.
    const UnitsModel& activeUnits() const { return active_; }
    // The built-in units plus the predefined quantities added since.
    const UnitsModel& predefinedUnits() const { return predefined_; }
    // The user quantities as last set, their missing factors completed.
    const UnitsModel& userUnits() const { return user_; }
    // Emitted after the user units were set. Listening changes nothing of
    // the unit system, so read-only holders may connect too.
    Signal<>& changed() const noexcept { return changed_; }

protected:
    UnitSystemImmutable() = default;
    // Deep copies of the lists; the copy's signal is its own and starts
    // with the source's receivers.
    UnitSystemImmutable(const UnitSystemImmutable& other);
    UnitSystemImmutable& operator=(const UnitSystemImmutable&) = delete;

    UnitsModel active_;
    UnitsModel predefined_;
    UnitsModel user_;
    mutable Signal<> changed_;
};

// The units one context works with: built-in, predefined and user
// quantities merged into one checked, completed active list. Copies are
// deep.
class UnitSystem : public UnitSystemImmutable {
public:
    // The built-in units, no user units.
    UnitSystem();
    UnitSystem(const UnitSystem& other) = default;
    static std::shared_ptr<UnitSystem> create();
    std::shared_ptr<UnitSystem> clone() const;

    // Raises when a predefined quantity already has that id. The active
    // list changes with the next setUserUnits.
    UnitQuantity* addPredefinedQuantity(const UnitQuantity& quantity);
    UnitQuantity* predefinedQuantity(const String& id) const;

    // Merges the user quantities over the predefined list: a quantity of a
    // known id adds its units there, or replaces it when it overrides; a
    // new id is appended. Quantities without a root unit are dropped and
    // missing factors derived, then changed is emitted. On a graph error
    // nothing changes and nothing is emitted.
    void setUserUnits(UnitsModel userUnits);
};

}  // namespace vorn::units
