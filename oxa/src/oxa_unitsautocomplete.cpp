#include "oxa_unitsautocomplete.h"

#include <algorithm>
#include <cwctype>

namespace oxa {

namespace {

wint_t folded(char16_t unit) {
    return std::towlower(static_cast<wint_t>(unit));
}

}  // namespace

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

UnitsAutoCompleteRows unitsAutoCompleteRows(const vorn::units::UnitsModel& units, const vorn::String& quantityFilter,
                                            bool withEmptyRow) {
    UnitsAutoCompleteRows rows;
    if (withEmptyRow) {
        rows.emplace_back();
    }
    for (const auto& quantity : units) {
        if (!quantityFilter.isEmpty() && quantityFilter != quantity->id) {
            continue;
        }
        for (vorn::units::Unit& unit : quantity->units) {
            rows.push_back({quantity.get(), &unit});
        }
    }
    return rows;
}

int compareNoCase(const vorn::String& a, const vorn::String& b) {
    const std::size_t common = std::min(a.length(), b.length());
    for (std::size_t i = 0; i < common; ++i) {
        const wint_t x = folded(a[i]);
        const wint_t y = folded(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.length() == b.length()) {
        return 0;
    }
    return a.length() < b.length() ? -1 : 1;
}

bool startsWithNoCase(const vorn::String& text, const vorn::String& candidate) {
    if (candidate.length() < text.length()) {
        return false;
    }
    return compareNoCase(candidate.mid(0, static_cast<std::ptrdiff_t>(text.length())), text) == 0;
}

bool completionFits(const UnitsAutoCompleteRows& rows, const vorn::String& text, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return false;
    }
    const vorn::units::Unit* unit = rows[static_cast<std::size_t>(row)].unit;
    if (unit == nullptr) {
        return true;
    }
    return startsWithNoCase(text, unit->id.unit()) || startsWithNoCase(text, unit->id.quantity()) ||
           startsWithNoCase(text, unit->longName);
}

}  // namespace oxa
