#pragma once

#include <vector>

#include "vorn_string.h"
#include "vorn_units_unitsmodel.h"

namespace oxa {

// One row of the unit selector's completion list. Both point into the
// selector's own copy of the active units; the empty row holds nulls.
struct UnitsAutoCompleteModelItem {
    vorn::units::UnitQuantity* quantity = nullptr;
    vorn::units::Unit* unit = nullptr;
};

using UnitsAutoCompleteRows = std::vector<UnitsAutoCompleteModelItem>;

// "pressure:kPa [kPa, Kilopascal]"; empty for a null unit.
vorn::String unitDescription(const vorn::units::Unit* unit);
// The description of what units.find gives for id.
vorn::String unitDescription(const vorn::units::UnitID& id, const vorn::units::UnitsModel& units);

// The completion rows in build order: the empty row when asked, then every
// unit of every quantity whose id equals quantityFilter exactly (every
// quantity when the filter is empty).
UnitsAutoCompleteRows unitsAutoCompleteRows(const vorn::units::UnitsModel& units, const vorn::String& quantityFilter,
                                            bool withEmptyRow);

// Compares code units folded by the wide C library's case mapping, then
// lengths: negative, 0 or positive.
int compareNoCase(const vorn::String& a, const vorn::String& b);
// Whether text begins candidate, case ignored; an empty text begins
// everything, a candidate shorter than text never fits.
bool startsWithNoCase(const vorn::String& text, const vorn::String& candidate);
// Whether the row fits the typed text: the empty row always; a unit when
// text begins its name part, its quantity part or its long name. Rows out
// of range never fit.
bool completionFits(const UnitsAutoCompleteRows& rows, const vorn::String& text, int row);

}  // namespace oxa
