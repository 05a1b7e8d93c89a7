#include "oxa/oxa_unitsautocomplete.h"

#include "vorn/base/vorn_stringcompare.h"

namespace oxa {

vorn::String unitDescription(const vorn::units::Unit* unit) {
    if (unit == nullptr) {
        return {};
    }
    return vorn::String("%0:%1 [%2, %3]")
        .arg(unit->id.quantity())
        .arg(unit->id.unit())
        .arg(unit->displayUnit)
        .arg(unit->longName);
}

vorn::String unitDescription(const vorn::units::UnitID& id, const vorn::units::UnitsModel& units) {
    return unitDescription(units.find(id));
}

vorn::String UnitsAutoCompleteModelTraits::text(const UnitsAutoCompleteModelItem& item, const vorn::ModelIndex&,
                                                int role) const {
    if (role != vorn::ValueRole::DisplayText && role != vorn::ValueRole::ToolTip) {
        return {};
    }
    return unitDescription(item.unit);
}

vorn::String UnitsAutoCompleteModelTraits::getDisplayText(const UnitsAutoCompleteModelItem& item, int, int role) const {
    return text(item, vorn::ModelIndex(), role);
}

void fillUnitsAutoCompleteModel(UnitsAutoCompleteModel& list, const vorn::units::UnitsModel& units,
                                const vorn::String& quantityFilter, bool withEmptyRow) {
    list.clear();
    if (withEmptyRow) {
        list.append({});
    }
    for (int row = 0; row < units.count(); ++row) {
        vorn::units::UnitQuantity* quantity = units.quantityAt(row);
        if (!quantityFilter.isEmpty() && quantityFilter != quantity->id) {
            continue;
        }
        for (vorn::units::Unit& unit : quantity->units) {
            list.append({quantity, &unit});
        }
    }
}

bool startsWithNoCase(const vorn::String& text, const vorn::String& candidate) {
    if (candidate.length() < text.length()) {
        return false;
    }
    return vorn::compareNoCase(candidate.mid(0, static_cast<std::ptrdiff_t>(text.length())), text) == 0;
}

bool completionFits(const UnitsAutoCompleteModel& list, const vorn::String& text, int row) {
    if (!list.isItemRow(row)) {
        return false;
    }
    const vorn::units::Unit* unit = list.at(row).unit;
    if (unit == nullptr) {
        return true;
    }
    return startsWithNoCase(text, unit->id.unit()) || startsWithNoCase(text, unit->id.quantity()) ||
           startsWithNoCase(text, unit->longName);
}

}  // namespace oxa
