#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"
#include "vorn/model/vorn_modelsortmode.h"

namespace vorn {

class Model;

// Whether a sort value orders its row; rows without one order by their
// display texts.
inline bool holdsSortValue(const Variant& value) {
    return value.type() != VariantType::Null && value.type() != VariantType::Invalid;
}

// Sorts rows stably by one key each, keyOf(i) making that of rows[i];
// before(a, b) tells whether key a goes first. The keys travel with their
// rows, so each is made once and read without indirection.
template <class KeyOf, class Before>
void stableSortRowsByKey(std::vector<std::int32_t>& rows, KeyOf keyOf, Before before) {
    struct Entry {
        decltype(keyOf(std::size_t{})) key;
        std::int32_t row;
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        entries.push_back({keyOf(i), rows[i]});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [&before](const Entry& a, const Entry& b) { return before(a.key, b.key); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = entries[i].row;
    }
}

// Sorts rows stably by texts made beforehand, texts[i] being that of rows[i];
// before compares two of them.
template <class Before>
void stableSortRowsByText(std::vector<std::int32_t>& rows, const std::vector<String>& texts, Before before) {
    stableSortRowsByKey(
        rows, [&texts](std::size_t i) { return std::u16string_view(texts[i].view()); }, before);
}

// Orders top-level rows of model by column as a stable sort would by
// Model::compare of their indexes (ascending: compare negative; descending:
// positive; other modes leave them), reading each row's sort value, and where
// compare needs it its display text, once.
void sortRowsAsCompared(const Model& model, int column, ModelSortMode mode, std::vector<std::int32_t>& rows);

}  // namespace vorn
