#include "vorn/model/vorn_modelrowsort.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string_view>

#include "vorn/base/vorn_stringcompare.h"
#include "vorn/model/vorn_model.h"

namespace vorn {

namespace {

// The model and index whose values Model::compare reads for (row, column):
// the end of the delegate chain, the index translated at each step.
struct Cell {
    const Model* model;
    ModelIndex index;
};

Cell cellOf(const Model& model, std::int32_t row, int column) {
    Cell cell{&model, model.index(row, column, ModelIndex())};
    while (const Model* next = cell.model->delegateFor(cell.index)) {
        cell.index = cell.model->mapToSource(cell.index);
        cell.model = next;
    }
    return cell;
}

Variant sortValueOf(const Model& model, std::int32_t row, int column) {
    const Cell cell = cellOf(model, row, column);
    return cell.model->data(cell.index, ValueRole::SortValue);
}

String displayTextOf(const Model& model, std::int32_t row, int column) {
    const Cell cell = cellOf(model, row, column);
    return cell.model->text(cell.index, ValueRole::DisplayText);
}

bool isIntegerKind(VariantType type) {
    return type == VariantType::Bool || type == VariantType::Int32 || type == VariantType::UInt32 ||
           type == VariantType::Int64 || type == VariantType::UInt64;
}

bool isOrderedFloating(const Variant& value) {
    return (value.type() == VariantType::Double || value.type() == VariantType::Float) && !std::isnan(value.toDouble());
}

bool isTextKind(VariantType type) {
    return type == VariantType::String || type == VariantType::Utf8String;
}

// An integer as Variant::compare sees it: its sign and its 64 bits.
bool isNegative(const Variant& value) {
    const bool isSigned = value.type() == VariantType::Int32 || value.type() == VariantType::Int64;
    return isSigned && value.toInt64() < 0;
}

bool isAbove63Bits(const Variant& value) {
    return !isNegative(value) && value.toUInt64() > std::uint64_t{INT64_MAX};
}

// The one comparison all values of a column share, when they share one that
// is a total order; General is Variant::compare and display texts mixed.
// Integers order by their bits, shifted by 2^63 when negatives are among
// them (which leaves no room for values of 64 bits).
enum class Order { Integer, SignedInteger, Floating, Text, DisplayText, General };

Order orderOf(const std::vector<Variant>& values) {
    const auto all = [&values](auto test) { return std::all_of(values.begin(), values.end(), test); };
    const auto any = [&values](auto test) { return std::any_of(values.begin(), values.end(), test); };
    if (all([](const Variant& v) { return isIntegerKind(v.type()); })) {
        if (!any(isNegative)) {
            return Order::Integer;
        }
        return any(isAbove63Bits) ? Order::General : Order::SignedInteger;
    }
    // Two integers of a column that also holds floating values still compare
    // as integers, so only all-floating columns compare as doubles.
    if (all(isOrderedFloating)) {
        return Order::Floating;
    }
    if (all([](const Variant& v) { return isTextKind(v.type()); })) {
        return Order::Text;
    }
    if (all([](const Variant& v) { return !holdsSortValue(v); })) {
        return Order::DisplayText;
    }
    return Order::General;
}

// The bits of a double in the order of its value; -0 and 0 are equal.
std::uint64_t orderedBits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// Sorts rows stably by unsigned keys, keys[i] being that of rows[i], lowest
// first: a radix sort with one pass per byte in which the keys differ.
void radixSortRows(std::vector<std::int32_t>& rows, std::vector<std::uint64_t> keys) {
    const std::size_t n = rows.size();
    std::vector<std::uint64_t> keysOut(n);
    std::vector<std::int32_t> rowsOut(n);
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 256> starts{};
        for (std::uint64_t key : keys) {
            ++starts[(key >> shift) & 0xFF];
        }
        if (starts[(keys.front() >> shift) & 0xFF] == n) {
            continue;  // every key has this byte
        }
        std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), std::size_t{0});
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = starts[(keys[i] >> shift) & 0xFF]++;
            keysOut[at] = keys[i];
            rowsOut[at] = rows[i];
        }
        keys.swap(keysOut);
        rows.swap(rowsOut);
    }
}

// Numbers as keys whose unsigned order is theirs; descending turns the order
// round, equal rows keeping their order either way.
template <class KeyOf>
void sortByNumber(std::vector<std::int32_t>& rows, bool ascending, KeyOf keyOf) {
    std::vector<std::uint64_t> keys(rows.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = ascending ? keyOf(i) : ~keyOf(i);
    }
    radixSortRows(rows, std::move(keys));
}

// Texts that less orders totally; descending takes the rows whose texts
// compare greater first, equal rows keeping their order.
template <class Less>
void sortByText(std::vector<std::int32_t>& rows, bool ascending, const std::vector<String>& texts, Less less) {
    if (ascending) {
        stableSortRowsByText(rows, texts, less);
    } else {
        stableSortRowsByText(rows, texts, [&less](std::u16string_view a, std::u16string_view b) { return less(b, a); });
    }
}

// Mixed kinds need not be a total order, so their rows go through
// std::stable_sort with the very comparison compare makes, as they always
// did; only the values are read once, and each display text when a
// comparison first needs it.
void sortGeneral(const Model& model, int column, bool ascending, std::vector<std::int32_t>& rows,
                 const std::vector<Variant>& values) {
    std::vector<std::optional<String>> texts(rows.size());
    const auto textAt = [&](std::int32_t p) -> const String& {
        std::optional<String>& text = texts[static_cast<std::size_t>(p)];
        if (!text) {
            text = displayTextOf(model, rows[static_cast<std::size_t>(p)], column);
        }
        return *text;
    };
    const auto compare = [&](std::int32_t a, std::int32_t b) {
        const Variant& va = values[static_cast<std::size_t>(a)];
        return holdsSortValue(va) ? Variant::compare(va, values[static_cast<std::size_t>(b)])
                                  : compareNoCase(textAt(a), textAt(b));
    };
    std::vector<std::int32_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](std::int32_t a, std::int32_t b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    const std::vector<std::int32_t> before = rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = before[static_cast<std::size_t>(positions[i])];
    }
}

}  // namespace

void sortRowsAsCompared(const Model& model, int column, ModelSortMode mode, std::vector<std::int32_t>& rows) {
    if ((mode != ModelSortMode::Ascending && mode != ModelSortMode::Descending) || rows.size() < 2) {
        return;
    }
    const bool ascending = mode == ModelSortMode::Ascending;
    std::vector<Variant> values;
    values.reserve(rows.size());
    for (std::int32_t row : rows) {
        values.push_back(sortValueOf(model, row, column));
    }
    switch (orderOf(values)) {
        case Order::Integer:
            sortByNumber(rows, ascending, [&values](std::size_t i) { return values[i].toUInt64(); });
            break;
        case Order::SignedInteger:
            sortByNumber(rows, ascending,
                         [&values](std::size_t i) { return values[i].toUInt64() ^ (std::uint64_t{1} << 63); });
            break;
        case Order::Floating:
            sortByNumber(rows, ascending, [&values](std::size_t i) { return orderedBits(values[i].toDouble()); });
            break;
        case Order::Text: {
            std::vector<String> texts;
            texts.reserve(values.size());
            for (const Variant& value : values) {
                texts.push_back(value.toString());
            }
            sortByText(rows, ascending, texts, [](std::u16string_view a, std::u16string_view b) { return a < b; });
            break;
        }
        case Order::DisplayText: {
            std::vector<String> texts;
            texts.reserve(rows.size());
            for (std::int32_t row : rows) {
                texts.push_back(displayTextOf(model, row, column));
            }
            sortByText(rows, ascending, texts,
                       [](std::u16string_view a, std::u16string_view b) { return compareNoCase(a, b) < 0; });
            break;
        }
        case Order::General:
            sortGeneral(model, column, ascending, rows, values);
            break;
    }
}

}  // namespace vorn
