#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"

namespace vorn {

// One client-defined property of an automation object.
struct BstrVariantPair {
    std::int32_t id;
    // Absent when the property was added without a name; it then orders and
    // matches as the empty text.
    std::optional<String> name;
    Variant value;
};

// The dynamic properties of an automation object: entries in order of
// addition with dense dispatch ids from baseId, found by exact name (UTF-16
// code-unit order, case-sensitive) or by id. The list owns its entries;
// pointers to them stay valid while it lives.
class NamedVariantList {
public:
    static constexpr std::int32_t baseId = std::numeric_limits<std::int32_t>::min();

    // Appends an entry with the next id; a null name gives an unnamed entry.
    // Entries with equal names are found in the order they were added. On
    // failure the list is unchanged.
    BstrVariantPair& add(const char16_t* name, const Variant& value);
    // The first entry added with exactly this name, else null.
    BstrVariantPair* find(const char16_t* name) const;
    // Null for ids outside the entries.
    BstrVariantPair* byId(std::int32_t id) const;

    std::size_t size() const { return entries_.size(); }

private:
    std::vector<std::unique_ptr<BstrVariantPair>> entries_;
    // The same entries, sorted by name.
    std::vector<BstrVariantPair*> byName_;
};

}  // namespace vorn
