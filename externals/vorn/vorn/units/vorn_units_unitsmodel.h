#pragma once

#include <functional>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringlist.h"
#include "vorn/base/vorn_uniquevector.h"
#include "vorn/model/vorn_randomaccessmodel.h"
#include "vorn/units/vorn_units_linearconversion.h"
#include "vorn/units/vorn_units_unitid.h"
#include "vorn/units/vorn_units_unitquantity.h"

namespace vorn::units {

// The one text of a quantity row: for the display text and the tool tip
// the quantity's name, or its id when the name is empty.
class UnitQuantityFieldTraits : public ModelTraits<UnitQuantity> {
public:
    String text(const UnitQuantity& quantity, const ModelIndex& index, int role) const;
    String getDisplayText(const UnitQuantity& quantity, int column, int role) const;
};

using UnitsModelBase = RandomAccessModel<UnitQuantity, UniqueVector<UnitQuantity>, UnitQuantityFieldTraits>;

// An ordered list of quantities, each owned by the list, and the lookups
// that turn a unit identifier into a unit. An identifier without a quantity
// part is looked up across the quantities in row order, first one wins.
// As an item model it lists the quantities by name; sorting orders them by
// name without regard to case, and row moves exchange the quantities'
// contents, so a quantity object may hold another quantity afterwards.
class UnitsModel : public UnitsModelBase {
public:
    UnitsModel() = default;
    // Deep copies: every quantity is copied with its units. The copy has
    // no connections of its own.
    UnitsModel(const UnitsModel& other);
    UnitsModel(UnitsModel&& other);
    // Replaces every row; views see a reset.
    UnitsModel& operator=(const UnitsModel& other);
    UnitsModel& operator=(UnitsModel&& other);
    ~UnitsModel() override = default;

    int count() const { return rowCount(ModelIndex()); }
    auto begin() { return items().begin(); }
    auto end() { return items().end(); }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }
    // row must lie in 0..count-1.
    UnitQuantity* quantityAt(int row) const { return const_cast<UnitQuantity*>(&at(row)); }

    // Appends an empty quantity; an existing id is not checked.
    UnitQuantity* addQuantity(const String& id, const String& name);
    UnitQuantity* append(const UnitQuantity& quantity);
    // At row when 0 <= row < count, else at the end.
    UnitQuantity* insert(int row, const UnitQuantity& quantity);
    // The caller checks the row.
    void eraseRow(int row) { removeAt(row); }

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

    // The units document (element "units" of "quantity" elements of "unit"
    // elements), defined in vorn_units_unitsxml.cpp with the rules of
    // reading it.
    using WarningHandler = std::function<void(const String&)>;
    // The whole list as indented XML text; option is handed to the archive.
    static void toXml(const UnitsModel& model, String& text, int option = 1);
    // Appends the document's quantities after those of model, through
    // append, so views see rows inserted. A document is taken whole or not
    // at all (UnitsXmlException, or the archive's error for malformed
    // text). Warnings (a quantity without id, which is skipped) go to
    // onWarning, or to the process log when none is given.
    static void fromXml(UnitsModel& model, const String& text, int option = 1, const WarningHandler& onWarning = {});
    // By the archive's direction: writes the list as element "units", or
    // reads element "units" and appends its quantities as fromXml does.
    void serialize(Archive& archive);

private:
    // The first unit that lookup finds, trying the quantities in row order.
    template <class Lookup>
    Unit* firstAcross(Lookup lookup) const;
    void replaceRows(UniqueVector<UnitQuantity>& rows);
};

}  // namespace vorn::units
