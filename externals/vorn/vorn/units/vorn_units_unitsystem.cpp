#include "vorn/units/vorn_units_unitsystem.h"

#include <utility>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/units/vorn_units_builtinunits.h"
#include "vorn/units/vorn_units_unitgraph.h"

namespace vorn::units {

namespace {

void mergeQuantity(UnitsModel& merged, const UnitQuantity& userQuantity) {
    const int row = merged.indexOf(userQuantity.id);
    if (row < 0) {
        merged.append(userQuantity);
    } else if (userQuantity.overrides) {
        merged.eraseRow(row);
        merged.append(userQuantity);
    } else {
        UnitQuantity* existing = merged.quantityAt(row);
        // Same-named units are not compared: name lookups find the
        // quantity's own unit first.
        for (const Unit& unit : userQuantity.units) {
            existing->addUnit(unit);
        }
    }
}

void dropRootless(UnitsModel& merged) {
    for (int row = merged.count() - 1; row >= 0; --row) {
        if (merged.quantityAt(row)->rootUnit() == nullptr) {
            merged.eraseRow(row);
        }
    }
}

void completeFactors(UnitsModel& merged, UnitsModel& userUnits) {
    for (UnitQuantity& quantity : merged) {
        if (!quantity.resolveConversions()) {
            continue;
        }
        for (UnitQuantity& userQuantity : userUnits) {
            if (const UnitQuantity* completed = merged.quantity(userQuantity.id)) {
                userQuantity.copyConversionsFrom(*completed);
            }
        }
    }
}

}  // namespace

UnitSystemImmutable::UnitSystemImmutable(const UnitSystemImmutable& other)
    : active_(other.active_), predefined_(other.predefined_), user_(other.user_), changed_(other.changed_) {
    changed_.detachCopy();
}

UnitSystem::UnitSystem() {
    predefined_ = builtinUnits();
    active_ = predefined_;
}

std::shared_ptr<UnitSystem> UnitSystem::create() {
    return std::make_shared<UnitSystem>();
}

std::shared_ptr<UnitSystem> UnitSystem::clone() const {
    return std::make_shared<UnitSystem>(*this);
}

UnitQuantity* UnitSystem::addPredefinedQuantity(const UnitQuantity& quantity) {
    if (predefinedQuantity(quantity.id) != nullptr) {
        throw Exception(tr("Can't add predefined quantity (%0) - a default quantity of that type already exists.")
                            .arg(quantity.id));
    }
    return predefined_.append(quantity);
}

UnitQuantity* UnitSystem::predefinedQuantity(const String& id) const {
    return predefined_.quantity(id);
}

void UnitSystem::setUserUnits(UnitsModel userUnits) {
    UnitsModel merged(predefined_);
    for (const UnitQuantity& userQuantity : userUnits) {
        mergeQuantity(merged, userQuantity);
    }
    dropRootless(merged);
    for (const UnitQuantity& quantity : merged) {
        // Building the graph checks the root and every relative unit.
        static_cast<void>(UnitGraph(quantity));
    }
    completeFactors(merged, userUnits);
    // Everything that can fail is done; the lists change together.
    user_ = std::move(userUnits);
    active_ = std::move(merged);
    changed_.emit();
}

}  // namespace vorn::units
