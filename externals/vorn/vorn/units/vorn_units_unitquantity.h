#pragma once

#include <map>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/model/vorn_model.h"
#include "vorn/units/vorn_units_linearconversion.h"
#include "vorn/units/vorn_units_unit.h"
#include "vorn/units/vorn_units_unitid.h"

namespace vorn::units {

// The data of a quantity: its key ("pressure"), its display name and its
// units in row order.
struct UnitQuantityData {
    String id;
    String name;
    // Set from a units document: the quantity replaces a predefined one of
    // the same id instead of adding units to it.
    bool overrides = false;
    std::vector<Unit> units;
    std::map<String, String> attributes;
    String description;
};

// The pictures of a quantity's rows (role 10). The GUI library installs a
// loader of its themed images; without one the rows answer no picture.
using UnitIconLoader = Variant (*)(const String& name);
void setUnitIconLoader(UnitIconLoader loader);
// "units-user.png" for a user-sourced unit, else "units.png".
String unitIconName(const Unit& unit);

// A physical quantity and its units, also a flat item model whose rows are
// the units. Lookups compare UTF-16 code units exactly (case matters) and
// give null when nothing matches.
class UnitQuantity : public Model, public UnitQuantityData {
public:
    // The model roles whose texts a quantity's rows answer.
    static constexpr int displayRole = ValueRole::DisplayText;
    static constexpr int toolTipRole = ValueRole::ToolTip;
    static constexpr int unitNameRole = 17;
    // Every row: enabled and selectable, not editable.
    static constexpr ModelFlags rowFlags = ModelFlag::Enabled | ModelFlag::Selectable;

    UnitQuantity() = default;
    UnitQuantity(const String& id, const String& name);
    // Copies and moves carry the data only; the model side (signals,
    // guard) stays with each object. Assignment thus exchanges contents.
    UnitQuantity(const UnitQuantity& other);
    UnitQuantity(UnitQuantity&& other);
    UnitQuantity& operator=(const UnitQuantity& other);
    UnitQuantity& operator=(UnitQuantity&& other) noexcept;
    ~UnitQuantity() override = default;

    int unitCount() const { return static_cast<int>(units.size()); }
    // The name, or the id for a quantity without one.
    const String& displayName() const { return name.isEmpty() ? id : name; }
    // "Kilopascal [kPa]" (display), "pressure:kPa" (tool tip), "kPa" (unit
    // name); empty for other roles and rows out of range.
    String text(const ModelIndex& index, int role) const override;
    // Role 10: the unit's picture.
    Variant data(const ModelIndex& index, int role) const override;
    // The units under the root; nothing below a unit.
    int rowCount(const ModelIndex& parent) const override;
    ModelFlags flags(const ModelIndex& index) const override;

    // Appends a copy whose quantity part becomes this quantity's id, unless
    // the unit's id is entirely empty (the unitless unit keeps it empty).
    void addUnit(const Unit& unit);
    // A row out of range changes nothing.
    void removeUnit(int row);
    // Removes the first unit of that name part; false when there is none.
    bool removeUnit(const UnitID& id);

    const Unit* findByName(const UnitID& id) const;
    const Unit* findByDisplayOrAlias(const UnitID& id) const;
    const Unit* findByLongName(const UnitID& id) const;
    // By name, else by display unit or alias, else by long name.
    const Unit* findUnit(const UnitID& id) const;
    Unit* findByName(const UnitID& id);
    Unit* findUnit(const UnitID& id);

    // The first unit with the identity map and no relative unit, preferring
    // built-in units over user-sourced ones.
    const Unit* rootUnit() const;

    // from and to are units of this quantity. Goes along the tree of
    // relative units when either has one (which may raise the graph's
    // errors), else directly through the maps from the root.
    bool conversion(const Unit& from, const Unit& to, LinearConversion& out) const;
    // Derives the maps that units read from a document left out; true when
    // some unit lacked one.
    bool resolveConversions();
    // Units still lacking a map take all four values of their namesake in
    // other.
    void copyConversionsFrom(const UnitQuantity& other);

    // The units of the current "quantity" element of a units document:
    // writes them, or reads them (user-sourced), checks them with the units
    // held and only then appends them through addUnit. Defined with the
    // document in vorn_units_unitsxml.cpp.
    void serializeUnits(Archive& archive);
};

}  // namespace vorn::units
