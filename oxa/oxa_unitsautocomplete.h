#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/model/vorn_randomaccessmodel.h"
#include "vorn/units/vorn_units_unitsmodel.h"

namespace oxa {

// One row of the unit selector's completion list. Both point into the
// selector's own copy of the active units; the empty row holds nulls.
struct UnitsAutoCompleteModelItem {
    vorn::units::UnitQuantity* quantity = nullptr;
    vorn::units::Unit* unit = nullptr;
};

// "pressure:kPa [kPa, Kilopascal]"; empty for a null unit.
vorn::String unitDescription(const vorn::units::Unit* unit);
// The description of what units.find gives for id.
vorn::String unitDescription(const vorn::units::UnitID& id, const vorn::units::UnitsModel& units);

// A row's one text, for the display text and the tool tip: the unit's
// description (empty in the empty row).
class UnitsAutoCompleteModelTraits : public vorn::ModelTraits<UnitsAutoCompleteModelItem> {
public:
    vorn::String text(const UnitsAutoCompleteModelItem& item, const vorn::ModelIndex& index, int role) const;
    vorn::String getDisplayText(const UnitsAutoCompleteModelItem& item, int column, int role) const;
};

// The completion list; it sorts and searches by the rows' descriptions.
using UnitsAutoCompleteModel = vorn::DequeModel<UnitsAutoCompleteModelItem, UnitsAutoCompleteModelTraits>;

// Rebuilds the list: the empty row when asked, then every unit of every
// quantity whose id equals quantityFilter exactly (every quantity when the
// filter is empty), in row order. Each row announces itself.
void fillUnitsAutoCompleteModel(UnitsAutoCompleteModel& list, const vorn::units::UnitsModel& units,
                                const vorn::String& quantityFilter, bool withEmptyRow);

// Whether text begins candidate, case ignored; an empty text begins
// everything, a candidate shorter than text never fits.
bool startsWithNoCase(const vorn::String& text, const vorn::String& candidate);
// Whether the row fits the typed text: the empty row always; a unit when
// text begins its name part, its quantity part or its long name. Rows out
// of range never fit.
bool completionFits(const UnitsAutoCompleteModel& list, const vorn::String& text, int row);

}  // namespace oxa
