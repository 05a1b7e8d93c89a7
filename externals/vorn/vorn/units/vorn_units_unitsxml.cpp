#include "vorn/units/vorn_units_unitsxml.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/units/vorn_units_unit.h"
#include "vorn/units/vorn_units_unitquantity.h"
#include "vorn/units/vorn_units_unitsmodel.h"
#include "vorn/xml/vorn_archive.h"
#include "vorn/xml/vorn_archivexml.h"

namespace vorn::units {

namespace {

// Numbers travel as the shortest text that reads back to the same double;
// fixed decimals would round away the tiny factors of the built-in table.
String numberText(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return String::fromUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

// A finite decimal number in the classic form, blanks around it allowed; an
// empty text is 0, as everywhere in the archive.
bool parseNumber(const String& text, double& out) {
    std::string ascii;
    for (const char16_t unit : text) {
        if (unit > 0x7F) {
            return false;
        }
        ascii.push_back(static_cast<char>(unit));
    }
    constexpr const char* blanks = " \t\r\n";
    const std::size_t first = ascii.find_first_not_of(blanks);
    if (first == std::string::npos) {
        out = 0.0;
        return true;
    }
    const char* begin = ascii.data() + first;
    const char* end = ascii.data() + ascii.find_last_not_of(blanks) + 1;
    // from_chars takes no plus sign; a second sign after it stays refused.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') {
        ++begin;
    }
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// Attributes are written from copies: the archive transfers through
// references for both directions.
void putAttribute(Archive& archive, const char* name, String value) {
    archive.attribute(String(name), value);
}

void putNumber(Archive& archive, const char* name, double value) {
    putAttribute(archive, name, numberText(value));
}

void putElement(Archive& archive, const char* name, String value) {
    archive.element(String(name), value);
}

// A string map: "item" elements of "key" and "value", in key order.
void putMap(Archive& archive, const char* name, const std::map<String, String>& map) {
    if (map.empty()) {
        return;
    }
    ArchiveXmlScope scope(archive, String(name));
    for (const auto& [key, value] : map) {
        ArchiveXmlScope item(archive, String("item"));
        putElement(archive, "key", key);
        putElement(archive, "value", value);
    }
}

// Reading replaces the map when the element is there; a repeated key keeps
// its last value.
void getMap(Archive& archive, const char* name, std::map<String, String>& map) {
    ArchiveXmlScope scope(archive, String(name));
    if (!scope) {
        return;
    }
    map.clear();
    ArchiveXmlChildIterator items(archive, String("item"));
    while (items.next()) {
        String key;
        String value;
        archive.element(String("key"), key);
        archive.element(String("value"), value);
        map[key] = std::move(value);
    }
}

void saveUnit(const Unit& unit, Archive& archive) {
    putAttribute(archive, "id", unit.id.toString());
    putAttribute(archive, "name", unit.longName);
    putAttribute(archive, "unit", unit.displayUnit);
    putNumber(archive, "m", unit.m);
    putNumber(archive, "c", unit.c);
    const bool relative = !unit.rel.isEmpty();
    if (relative) {
        putNumber(archive, "rel_m", unit.relM);
        putNumber(archive, "rel_c", unit.relC);
    }
    if (!unit.description.isEmpty()) {
        putElement(archive, "description", unit.description);
    }
    putMap(archive, "attributes", unit.attributes);
    if (!unit.aliases.empty()) {
        std::list<String> aliases(unit.aliases.begin(), unit.aliases.end());
        archive.element(String("aliases"), aliases);
    }
    if (relative) {
        putAttribute(archive, "rel", unit.rel);
    }
}

void saveUnits(const UnitQuantity& quantity, Archive& archive) {
    for (const Unit& unit : quantity.units) {
        ArchiveXmlScope scope(archive, String("unit"));
        saveUnit(unit, archive);
    }
}

void saveQuantity(const UnitQuantity& quantity, Archive& archive) {
    putAttribute(archive, "id", quantity.id);
    putAttribute(archive, "name", quantity.name);
    // Written only when set, so that a list read from a document keeps it.
    if (quantity.overrides) {
        bool overrides = true;
        archive.attribute(String("override"), overrides);
    }
    if (!quantity.description.isEmpty()) {
        putElement(archive, "description", quantity.description);
    }
    putMap(archive, "attributes", quantity.attributes);
    saveUnits(quantity, archive);
}

void saveModel(const UnitsModel& model, Archive& archive) {
    ArchiveXmlScope units(archive, String("units"));
    for (const auto& quantity : model) {
        ArchiveXmlScope scope(archive, String("quantity"));
        saveQuantity(quantity, archive);
    }
}

// Reads a number attribute when present; a text that is no number refuses
// the document.
void getNumber(Archive& archive, const char* name, double& value, const String& unitId) {
    String text;
    if (!archive.attribute(String(name), text)) {
        return;
    }
    if (!parseNumber(text, value)) {
        throw UnitsXmlException(
            tr("Loading units: '%0' of unit '%1' is not a number: \"%2\"").arg(name).arg(unitId).arg(text));
    }
}

Unit loadUnit(Archive& archive) {
    String idText;
    if (!archive.attribute(String("id"), idText)) {
        throw UnitsXmlException(tr("Loading units: 'unit' without 'id' attribute"));
    }
    Unit unit;
    archive.attribute(String("long_name"), unit.longName);
    archive.attribute(String("display_unit"), unit.displayUnit);
    archive.attribute(String("name"), unit.longName);
    archive.attribute(String("unit"), unit.displayUnit);
    // A map the document does not state waits for the resolver.
    unit.m = 0.0;
    unit.relM = 0.0;
    getNumber(archive, "m", unit.m, idText);
    getNumber(archive, "c", unit.c, idText);
    getNumber(archive, "rel_m", unit.relM, idText);
    getNumber(archive, "rel_c", unit.relC, idText);
    archive.element(String("description"), unit.description);
    getMap(archive, "attributes", unit.attributes);
    std::list<String> aliases;
    if (archive.element(String("aliases"), aliases)) {
        unit.aliases.assign(aliases.begin(), aliases.end());
    }
    archive.attribute(String("rel"), unit.rel);
    archive.attribute(String("user_src"), unit.rel);
    unit.id = UnitID(idText);
    if (unit.rel.view().find(u':') != std::u16string_view::npos) {
        const UnitID relative(unit.rel);
        if (relative.quantity() != unit.id.quantity()) {
            throw UnitsXmlException(tr("relative unit quanitity does not match unit ID"));
        }
        unit.rel = relative.unit();
    }
    return unit;
}

// Units are found by name, first one wins: a read unit whose name an earlier
// unit has could never be reached. The units before firstRead were held.
void checkUniqueNames(const std::vector<Unit>& units, std::size_t firstRead, const String& quantityId) {
    std::unordered_set<String> seen;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (!seen.insert(units[i].id.unit()).second && i >= firstRead) {
            throw UnitsXmlException(
                tr("Loading units: unit '%0' appears twice in quantity '%1'").arg(units[i].id.unit()).arg(quantityId));
        }
    }
}

// Follows the relative units from each read unit within the list; a chain
// that comes back to a unit it passed is refused. A relative unit outside the
// list ends the chain.
void checkRelativeLoops(const std::vector<Unit>& units, std::size_t firstRead, const String& quantityId) {
    std::unordered_map<String, std::size_t> byName;
    for (std::size_t i = 0; i < units.size(); ++i) {
        byName.emplace(units[i].id.unit(), i);
    }
    enum class Mark : std::uint8_t { Open, OnPath, Done };
    std::vector<Mark> marks(units.size(), Mark::Open);
    std::vector<std::size_t> path;
    for (std::size_t start = firstRead; start < units.size(); ++start) {
        std::size_t at = start;
        while (marks[at] == Mark::Open) {
            marks[at] = Mark::OnPath;
            path.push_back(at);
            const auto next = units[at].rel.isEmpty() ? byName.end() : byName.find(units[at].rel);
            if (next == byName.end()) {
                break;
            }
            at = next->second;
            if (marks[at] == Mark::OnPath) {
                throw UnitsXmlException(tr("Loading units: the relative units of quantity '%0' form a loop at '%1'")
                                            .arg(quantityId)
                                            .arg(units[at].id.unit()));
            }
        }
        for (const std::size_t i : path) {
            marks[i] = Mark::Done;
        }
        path.clear();
    }
}

// Reads every "unit" child, checks them together with the quantity's own
// units and only then adds them.
void loadUnits(UnitQuantity& quantity, Archive& archive) {
    std::vector<Unit> all = quantity.units;
    const std::size_t firstRead = all.size();
    ArchiveXmlChildIterator children(archive, String("unit"));
    while (children.next()) {
        Unit unit = loadUnit(archive);
        unit.userSource = true;
        all.push_back(std::move(unit));
    }
    checkUniqueNames(all, firstRead, quantity.id);
    checkRelativeLoops(all, firstRead, quantity.id);
    for (std::size_t i = firstRead; i < all.size(); ++i) {
        quantity.addUnit(all[i]);
    }
}

// Reads the current "quantity" element into fresh; ids holds those of the
// target and of the quantities read so far.
void loadQuantity(Archive& archive, UnitsModel& fresh, std::unordered_set<String>& ids) {
    String id;
    String name;
    bool overrides = false;
    String description;
    std::map<String, String> attributes;
    archive.attribute(String("id"), id);
    archive.attribute(String("name"), name);
    archive.attribute(String("override"), overrides);
    archive.element(String("description"), description);
    getMap(archive, "attributes", attributes);
    if (id.isEmpty()) {
        archive.warning(tr("Loading units: Ignored 'quantity' with empty 'id' attribute"));
        return;
    }
    // Unit identifiers name their quantity before the first ':'.
    if (id.view().find(u':') != std::u16string_view::npos) {
        throw UnitsXmlException(tr("Loading units: quantity id '%0' contains ':'").arg(id));
    }
    if (!ids.insert(id).second) {
        throw UnitsXmlException(tr("Loading units: quantity '%0' appears twice").arg(id));
    }
    UnitQuantity* quantity = fresh.addQuantity(id, name);
    quantity->attributes = std::move(attributes);
    quantity->description = std::move(description);
    loadUnits(*quantity, archive);
    quantity->overrides = overrides;
}

void loadModel(UnitsModel& model, Archive& archive) {
    ArchiveXmlScope units(archive, String("units"));
    if (!units) {
        throw UnitsXmlException(tr("Loading units: the document holds no 'units' element"));
    }
    std::unordered_set<String> ids;
    for (const auto& quantity : model) {
        ids.insert(quantity.id);
    }
    UnitsModel fresh;
    ArchiveXmlChildIterator quantities(archive, String("quantity"));
    while (quantities.next()) {
        loadQuantity(archive, fresh, ids);
    }
    for (const auto& quantity : fresh) {
        model.append(quantity);
    }
}

}  // namespace

void UnitsModel::toXml(const UnitsModel& model, String& text, int option) {
    ArchiveXml archive(Archive::FlagText);
    archive.setOption(option);
    saveModel(model, archive);
    archive.toString(text, true);
}

void UnitsModel::fromXml(UnitsModel& model, const String& text, int option, const WarningHandler& onWarning) {
    ArchiveXml archive(Archive::FlagText | Archive::FlagLoading);
    archive.setOption(option);
    if (onWarning) {
        archive.warningSignal().connect(onWarning);
    } else {
        archive.warningSignal().connect([](const String& warning) { logging::log(logging::Warning, warning); });
    }
    archive.fromString(text);
    loadModel(model, archive);
}

void UnitsModel::serialize(Archive& archive) {
    if (archive.isLoading()) {
        loadModel(*this, archive);
    } else {
        saveModel(*this, archive);
    }
}

void UnitQuantity::serializeUnits(Archive& archive) {
    if (archive.isLoading()) {
        loadUnits(*this, archive);
    } else {
        saveUnits(*this, archive);
    }
}

void Unit::serialize(Archive& archive) {
    if (archive.isLoading()) {
        *this = loadUnit(archive);
    } else {
        saveUnit(*this, archive);
    }
}

}  // namespace vorn::units
