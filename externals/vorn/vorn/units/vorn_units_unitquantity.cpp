#include "vorn/units/vorn_units_unitquantity.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "vorn/base/vorn_exception.h"
#include "vorn/units/vorn_units_unitgraph.h"

namespace vorn::units {

namespace {

template <class Units, class Predicate>
auto firstUnit(Units& units, Predicate predicate) -> decltype(&units.front()) {
    const auto found = std::find_if(units.begin(), units.end(), predicate);
    return found == units.end() ? nullptr : &*found;
}

// The two pictures, each loaded on first use.
class UnitIcons {
public:
    static UnitIcons& instance() {
        static UnitIcons icons;
        return icons;
    }

    void setLoader(UnitIconLoader loader) {
        const std::lock_guard lock(mutex_);
        loader_ = loader;
        builtin_.reset();
        user_.reset();
    }

    Variant icon(const Unit& unit) {
        const std::lock_guard lock(mutex_);
        if (loader_ == nullptr) {
            return {};
        }
        std::unique_ptr<Variant>& slot = unit.userSource ? user_ : builtin_;
        if (slot == nullptr) {
            slot = std::make_unique<Variant>(loader_(unitIconName(unit)));
        }
        return *slot;
    }

private:
    std::mutex mutex_;
    UnitIconLoader loader_ = nullptr;
    std::unique_ptr<Variant> builtin_;
    std::unique_ptr<Variant> user_;
};

}  // namespace

void setUnitIconLoader(UnitIconLoader loader) {
    UnitIcons::instance().setLoader(loader);
}

String unitIconName(const Unit& unit) {
    return String(unit.userSource ? "units-user.png" : "units.png");
}

UnitQuantity::UnitQuantity(const String& id, const String& name) {
    this->id = id;
    this->name = name;
}

UnitQuantity::UnitQuantity(const UnitQuantity& other) : Model(), UnitQuantityData(other) {}

UnitQuantity::UnitQuantity(UnitQuantity&& other) : Model(), UnitQuantityData(std::move(other)) {}

UnitQuantity& UnitQuantity::operator=(const UnitQuantity& other) {
    UnitQuantityData::operator=(other);
    return *this;
}

UnitQuantity& UnitQuantity::operator=(UnitQuantity&& other) noexcept {
    UnitQuantityData::operator=(std::move(other));
    return *this;
}

String UnitQuantity::text(const ModelIndex& index, int role) const {
    const int row = index.row();
    if (row < 0 || row >= unitCount()) {
        return {};
    }
    const Unit& unit = units[static_cast<std::size_t>(row)];
    switch (role) {
        case displayRole:
            return unit.longName + " [" + unit.displayUnit + "]";
        case toolTipRole:
            return unit.id.toString();
        case unitNameRole:
            return unit.id.unit();
        default:
            return {};
    }
}

Variant UnitQuantity::data(const ModelIndex& index, int role) const {
    const int row = index.row();
    if (role != ValueRole::Decoration || row < 0 || row >= unitCount()) {
        return {};
    }
    return UnitIcons::instance().icon(units[static_cast<std::size_t>(row)]);
}

int UnitQuantity::rowCount(const ModelIndex& parent) const {
    return parent.isValid() ? 0 : unitCount();
}

ModelFlags UnitQuantity::flags(const ModelIndex&) const {
    return rowFlags;
}

void UnitQuantity::addUnit(const Unit& unit) {
    const int row = narrow_cast<int>(units.size());
    units.push_back(unit);
    UnitID& added = units.back().id;
    if (!added.unit().isEmpty() || !added.quantity().isEmpty()) {
        added.setQuantity(id);
    }
    emitRowsInserted(ModelIndex(), row, row);
    notifyAllChanged();
}

void UnitQuantity::removeUnit(int row) {
    if (row < 0 || row >= unitCount()) {
        return;
    }
    units.erase(units.begin() + row);
    emitRowsRemoved(ModelIndex(), row, row);
    notifyAllChanged();
}

bool UnitQuantity::removeUnit(const UnitID& unitId) {
    const Unit* found = findByName(unitId);
    if (found == nullptr) {
        return false;
    }
    removeUnit(narrow_cast<int>(found - units.data()));
    return true;
}

const Unit* UnitQuantity::findByName(const UnitID& unitId) const {
    return firstUnit(units, [&](const Unit& unit) { return unit.id.unit() == unitId.unit(); });
}

const Unit* UnitQuantity::findByDisplayOrAlias(const UnitID& unitId) const {
    const String& text = unitId.unit();
    if (const Unit* byDisplay = firstUnit(units, [&](const Unit& unit) { return unit.displayUnit == text; })) {
        return byDisplay;
    }
    return firstUnit(units, [&](const Unit& unit) {
        return std::find(unit.aliases.begin(), unit.aliases.end(), text) != unit.aliases.end();
    });
}

const Unit* UnitQuantity::findByLongName(const UnitID& unitId) const {
    return firstUnit(units, [&](const Unit& unit) { return unit.longName == unitId.unit(); });
}

const Unit* UnitQuantity::findUnit(const UnitID& unitId) const {
    if (const Unit* unit = findByName(unitId)) {
        return unit;
    }
    if (const Unit* unit = findByDisplayOrAlias(unitId)) {
        return unit;
    }
    return findByLongName(unitId);
}

Unit* UnitQuantity::findByName(const UnitID& unitId) {
    return const_cast<Unit*>(std::as_const(*this).findByName(unitId));
}

Unit* UnitQuantity::findUnit(const UnitID& unitId) {
    return const_cast<Unit*>(std::as_const(*this).findUnit(unitId));
}

const Unit* UnitQuantity::rootUnit() const {
    const Unit* firstUserRoot = nullptr;
    for (const Unit& unit : units) {
        if (unit.m != 1.0 || unit.c != 0.0 || !unit.rel.isEmpty()) {
            continue;
        }
        if (!unit.userSource) {
            return &unit;
        }
        if (firstUserRoot == nullptr) {
            firstUserRoot = &unit;
        }
    }
    return firstUserRoot;
}

bool UnitQuantity::conversion(const Unit& from, const Unit& to, LinearConversion& out) const {
    if (!from.rel.isEmpty() || !to.rel.isEmpty()) {
        return UnitGraph(*this).convert(from, to, out);
    }
    out = to.fromRoot().after(from.fromRoot().inverse());
    return true;
}

bool UnitQuantity::resolveConversions() {
    const Unit* root = rootUnit();
    if (root == nullptr) {
        return false;
    }
    std::deque<Unit*> queue;
    for (Unit& unit : units) {
        if (unit.lacksMap()) {
            queue.push_back(&unit);
        }
    }
    // A unit whose reference never resolves would circle for ever; n * n
    // turns are enough for any chain of n units.
    std::size_t budget = queue.size() * queue.size();
    const bool lacked = !queue.empty();
    while (!queue.empty() && budget-- > 0) {
        Unit& unit = *queue.front();
        queue.pop_front();
        const Unit* reference = unit.rel.isEmpty() ? root : findByName(UnitID(unit.rel, String()));
        if (reference == nullptr) {
            continue;
        }
        // The root read from a document lacks its relative map too; it is
        // its own reference and must not wait for itself, or no unit of a
        // quantity defined in a document would ever resolve.
        if (reference != &unit && reference->lacksMap()) {
            queue.push_back(&unit);
            continue;
        }
        if (unit.relM == 0.0) {
            const LinearConversion relative = unit.fromRoot().after(reference->fromRoot().inverse());
            unit.relM = relative.m;
            unit.relC = relative.c;
        } else if (unit.m == 0.0) {
            const LinearConversion absolute = unit.fromRelative().after(reference->fromRoot());
            unit.m = absolute.m;
            unit.c = absolute.c;
        }
    }
    return lacked;
}

void UnitQuantity::copyConversionsFrom(const UnitQuantity& other) {
    for (Unit& unit : units) {
        if (!unit.lacksMap()) {
            continue;
        }
        if (const Unit* namesake = other.findByName(unit.id)) {
            unit.m = namesake->m;
            unit.c = namesake->c;
            unit.relM = namesake->relM;
            unit.relC = namesake->relC;
        }
    }
}

}  // namespace vorn::units
