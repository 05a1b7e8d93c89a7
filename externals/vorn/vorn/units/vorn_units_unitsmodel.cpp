#include "vorn/units/vorn_units_unitsmodel.h"

#include "vorn/base/vorn_exception.h"

namespace vorn::units {

String UnitQuantityFieldTraits::text(const UnitQuantity& quantity, const ModelIndex&, int role) const {
    if (role != ValueRole::DisplayText && role != ValueRole::ToolTip) {
        return {};
    }
    return quantity.name.isEmpty() ? quantity.id : quantity.name;
}

String UnitQuantityFieldTraits::getDisplayText(const UnitQuantity& quantity, int, int role) const {
    return text(quantity, ModelIndex(), role);
}

UnitsModel::UnitsModel(const UnitsModel& other) : UnitsModelBase() {
    items().reserve(other.items().size());
    for (const UnitQuantity& quantity : other) {
        items().push_back(quantity);
    }
}

UnitsModel::UnitsModel(UnitsModel&& other) : UnitsModelBase() {
    items().swap(other.items());
}

UnitsModel& UnitsModel::operator=(const UnitsModel& other) {
    if (this != &other) {
        UnitsModel copy(other);
        replaceRows(copy.items());
    }
    return *this;
}

UnitsModel& UnitsModel::operator=(UnitsModel&& other) {
    if (this != &other) {
        replaceRows(other.items());
    }
    return *this;
}

void UnitsModel::replaceRows(UniqueVector<UnitQuantity>& rows) {
    emitAboutToReset();
    items().swap(rows);
    emitResetAndChanged();
}

UnitQuantity* UnitsModel::addQuantity(const String& id, const String& name) {
    return insert(-1, UnitQuantity(id, name));
}

UnitQuantity* UnitsModel::append(const UnitQuantity& quantity) {
    return insert(-1, quantity);
}

UnitQuantity* UnitsModel::insert(int row, const UnitQuantity& quantity) {
    const int n = narrow_cast<int>(items().size());
    if (row < 0 || row >= n) {
        row = n;
    }
    UnitQuantity& added = items().insert(items().cbegin() + row, std::make_unique<UnitQuantity>(quantity));
    emitRowsInserted(ModelIndex(), row, row);
    notifyAllChanged();
    return &added;
}

int UnitsModel::indexOf(const String& id) const {
    for (int row = 0; row < count(); ++row) {
        if (quantityAt(row)->id == id) {
            return row;
        }
    }
    return -1;
}

UnitQuantity* UnitsModel::quantity(const String& id) const {
    const int row = indexOf(id);
    return row < 0 ? nullptr : quantityAt(row);
}

template <class Lookup>
Unit* UnitsModel::firstAcross(Lookup lookup) const {
    for (const UnitQuantity& quantity : *this) {
        if (const Unit* unit = lookup(quantity)) {
            return const_cast<Unit*>(unit);
        }
    }
    return nullptr;
}

Unit* UnitsModel::find(const UnitID& id) const {
    if (!id.quantity().isEmpty()) {
        UnitQuantity* owner = quantity(id.quantity());
        return owner == nullptr ? nullptr : owner->findByName(id);
    }
    if (Unit* unit = firstAcross([&](const UnitQuantity& q) { return q.findByName(id); })) {
        return unit;
    }
    return firstAcross([&](const UnitQuantity& q) { return q.findByLongName(id); });
}

Unit* UnitsModel::resolve(const UnitID& id) const {
    if (!id.quantity().isEmpty()) {
        const UnitQuantity* owner = quantity(id.quantity());
        if (owner == nullptr) {
            return nullptr;
        }
        const Unit* unit = owner->findByName(id);
        return const_cast<Unit*>(unit != nullptr ? unit : owner->findByDisplayOrAlias(id));
    }
    if (Unit* unit = firstAcross([&](const UnitQuantity& q) { return q.findByDisplayOrAlias(id); })) {
        return unit;
    }
    if (Unit* unit = firstAcross([&](const UnitQuantity& q) { return q.findByName(id); })) {
        return unit;
    }
    return firstAcross([&](const UnitQuantity& q) { return q.findByLongName(id); });
}

Unit* UnitsModel::canonicalize(UnitID& id) const {
    Unit* unit = resolve(id);
    if (unit != nullptr) {
        id.setQuantity(unit->id.quantity());
        id.setUnit(unit->id.unit());
    }
    return unit;
}

UnitID UnitsModel::canonicalID(const UnitID& id) const {
    const Unit* unit = resolve(id);
    return unit != nullptr ? unit->id : id;
}

const String& UnitsModel::displayUnit(const UnitID& id) const {
    const Unit* unit = find(id);
    return unit != nullptr ? unit->displayUnit : id.unit();
}

void UnitsModel::quantitiesOf(const UnitID& id, StringList& out) const {
    out.clear();
    if (!id.quantity().isEmpty()) {
        out.append(id.quantity());
        return;
    }
    for (const UnitQuantity& quantity : *this) {
        if (quantity.findUnit(id) != nullptr) {
            out.append(quantity.id);
        }
    }
}

bool UnitsModel::conversion(const UnitID& from, const UnitID& to, LinearConversion& out) const {
    if (from.quantity() != to.quantity()) {
        return false;
    }
    return conversionIn(from.quantity(), from, to, out);
}

bool UnitsModel::conversionIn(const String& quantityId, const UnitID& from, const UnitID& to,
                              LinearConversion& out) const {
    const UnitQuantity* owner = quantity(quantityId);
    if (owner == nullptr) {
        return false;
    }
    const Unit* fromUnit = owner->findUnit(from);
    const Unit* toUnit = owner->findUnit(to);
    if (fromUnit == nullptr || toUnit == nullptr) {
        return false;
    }
    return owner->conversion(*fromUnit, *toUnit, out);
}

}  // namespace vorn::units
