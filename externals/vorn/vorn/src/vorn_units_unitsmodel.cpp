#include "vorn_units_unitsmodel.h"

#include "vorn_exception.h"

namespace vorn::units {

UnitsModel::UnitsModel(const UnitsModel& other) {
    rows_.reserve(other.rows_.size());
    for (const auto& quantity : other.rows_) {
        rows_.push_back(std::make_unique<UnitQuantity>(*quantity));
    }
}

UnitsModel& UnitsModel::operator=(const UnitsModel& other) {
    if (this != &other) {
        UnitsModel copy(other);
        rows_.swap(copy.rows_);
    }
    return *this;
}

String UnitsModel::text(int row, int role) const {
    if (row < 0 || row >= count() || (role != UnitQuantity::displayRole && role != UnitQuantity::toolTipRole)) {
        return {};
    }
    const UnitQuantity& quantity = *quantityAt(row);
    return quantity.name.isEmpty() ? quantity.id : quantity.name;
}

UnitQuantity* UnitsModel::addQuantity(const String& id, const String& name) {
    return insert(-1, UnitQuantity(id, name));
}

UnitQuantity* UnitsModel::append(const UnitQuantity& quantity) {
    return insert(-1, quantity);
}

UnitQuantity* UnitsModel::insert(int row, const UnitQuantity& quantity) {
    narrow_cast<int>(rows_.size());
    auto copy = std::make_unique<UnitQuantity>(quantity);
    UnitQuantity* added = copy.get();
    const auto position = row >= 0 && row < count() ? rows_.begin() + row : rows_.end();
    rows_.insert(position, std::move(copy));
    return added;
}

void UnitsModel::eraseRow(int row) {
    rows_.erase(rows_.begin() + row);
}

void UnitsModel::clear() {
    narrow_cast<int>(rows_.size());
    rows_.clear();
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
    for (const auto& quantity : rows_) {
        if (const Unit* unit = lookup(*quantity)) {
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
    for (const auto& quantity : rows_) {
        if (quantity->findUnit(id) != nullptr) {
            out.append(quantity->id);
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
