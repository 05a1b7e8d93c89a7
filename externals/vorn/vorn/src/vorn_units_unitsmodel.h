#pragma once

#include <memory>
#include <vector>

#include "vorn_string.h"
#include "vorn_stringlist.h"
#include "vorn_units_linearconversion.h"
#include "vorn_units_unitid.h"
#include "vorn_units_unitquantity.h"

namespace vorn::units {

// An ordered list of quantities, each owned by the list, and the lookups
// that turn a unit identifier into a unit. An identifier without a quantity
// part is looked up across the quantities in row order, first one wins.
class UnitsModel {
public:
    using Rows = std::vector<std::unique_ptr<UnitQuantity>>;

    UnitsModel() = default;
    // Deep copies: every quantity is copied with its units.
    UnitsModel(const UnitsModel& other);
    UnitsModel& operator=(const UnitsModel& other);
    UnitsModel(UnitsModel&&) noexcept = default;
    UnitsModel& operator=(UnitsModel&&) noexcept = default;
    ~UnitsModel() = default;

    int count() const { return static_cast<int>(rows_.size()); }
    Rows::const_iterator begin() const { return rows_.begin(); }
    Rows::const_iterator end() const { return rows_.end(); }
    // row must lie in 0..count-1.
    UnitQuantity* quantityAt(int row) const { return rows_[static_cast<std::size_t>(row)].get(); }
    // A row's display text and tool tip: the quantity's name, or its id
    // when the name is empty; empty for other roles and rows out of range.
    String text(int row, int role) const;

    // Appends an empty quantity; an existing id is not checked.
    UnitQuantity* addQuantity(const String& id, const String& name);
    UnitQuantity* append(const UnitQuantity& quantity);
    // At row when 0 <= row < count, else at the end.
    UnitQuantity* insert(int row, const UnitQuantity& quantity);
    // The caller checks the row.
    void eraseRow(int row);
    void clear();

    // The row of the first quantity with exactly that id, or -1.
    int indexOf(const String& id) const;
    // The first quantity with exactly that id.
    UnitQuantity* quantity(const String& id) const;

    // By name in the identifier's quantity; without a quantity part by name
    // in any quantity, then by long name in any quantity.
    Unit* find(const UnitID& id) const;
    // In the identifier's quantity by name, then by display unit or alias;
    // without a quantity part by display unit or alias, by name, then by
    // long name, each across all quantities.
    Unit* resolve(const UnitID& id) const;
    // Replaces id's quantity and name parts by those of the resolved unit;
    // null (and id unchanged) when nothing resolves.
    Unit* canonicalize(UnitID& id) const;
    UnitID canonicalID(const UnitID& id) const;
    // The display unit of find(id), else id's name part.
    const String& displayUnit(const UnitID& id) const;
    // The quantity ids that may hold id.
    void quantitiesOf(const UnitID& id, StringList& out) const;

    // False when the quantity parts differ or a unit is missing.
    bool conversion(const UnitID& from, const UnitID& to, LinearConversion& out) const;
    bool conversionIn(const String& quantityId, const UnitID& from, const UnitID& to, LinearConversion& out) const;

private:
    // The first unit that lookup finds, trying the quantities in row order.
    template <class Lookup>
    Unit* firstAcross(Lookup lookup) const;

    Rows rows_;
};

}  // namespace vorn::units
