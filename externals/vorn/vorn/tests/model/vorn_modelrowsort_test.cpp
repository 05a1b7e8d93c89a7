#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "testsupport/modeltesting.h"
#include "vorn/model/vorn_modelproxysort.h"

using vorn::ModelIndex;
using vorn::ModelSortMode;
using vorn::String;
using vorn::Variant;

namespace {

// One column of given sort values and display texts (column 1), counting
// how often each is read.
class CellModel : public vorn::Model {
public:
    std::vector<Variant> values;
    std::vector<String> texts;
    mutable std::size_t valueReads = 0;
    mutable std::size_t textReads = 0;

    int rowCount(const ModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(values.size());
    }
    int columnCount(const ModelIndex&) const override { return 2; }
    Variant data(const ModelIndex& index, int role) const override {
        if (!isCell(index) || role != vorn::ValueRole::SortValue) {
            return Variant();
        }
        ++valueReads;
        return values[static_cast<std::size_t>(index.row())];
    }
    String text(const ModelIndex& index, int role) const override {
        if (!isCell(index) || role != vorn::ValueRole::DisplayText) {
            return String();
        }
        ++textReads;
        return texts[static_cast<std::size_t>(index.row())];
    }

private:
    bool isCell(const ModelIndex& index) const {
        return index.column() == 1 && index.row() >= 0 && static_cast<std::size_t>(index.row()) < values.size();
    }
};

// The kinds of column the sort meets; few distinct values make many ties.
enum class Column { Integers, Floating, FloatingWithNan, Texts, NoValues, IntegersAndFloating, Mixed };

struct Generator {
    std::mt19937 random;

    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); }

    Variant integer() {
        const auto small = static_cast<std::int32_t>(below(7)) - 3;
        switch (below(6)) {
            case 0:
                return Variant(below(2) == 1);
            case 1:
                return Variant(small);
            case 2:
                return Variant(static_cast<std::uint32_t>(below(4)));
            case 3:
                return Variant(std::int64_t{small} * (std::int64_t{1} << 40));
            case 4:
                return Variant(std::uint64_t{below(3)} << 63 | below(3));
            default:
                return Variant(std::numeric_limits<std::int64_t>::min() + below(2));
        }
    }
    Variant floating() {
        const double values[] = {-1.5, -0.0, 0.0, 2.25, 1e300, -std::numeric_limits<double>::infinity()};
        const double d = values[below(6)];
        return below(3) == 0 ? Variant(static_cast<float>(d)) : Variant(d);
    }
    String word() {
        const char* words[] = {
            "alpha", "Alpha", "ALPHA", "beta", "Beta", "b", "", "alphabet", "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"};
        return String::fromUtf8(words[below(10)]);
    }
    Variant text() { return below(2) == 0 ? Variant(word()) : Variant::fromUtf8(toUtf8(word())); }
    Variant none() { return below(2) == 0 ? Variant() : Variant::null(); }

    Variant value(Column column) {
        switch (column) {
            case Column::Integers:
                return integer();
            case Column::Floating:
                return floating();
            case Column::FloatingWithNan:
                return below(5) == 0 ? Variant(std::nan("")) : floating();
            case Column::Texts:
                return text();
            case Column::NoValues:
                return none();
            case Column::IntegersAndFloating:
                return below(2) == 0 ? integer() : floating();
            case Column::Mixed:
                break;
        }
        // A value against no value has no order: rare, so most columns sort.
        switch (below(40)) {
            case 0:
                return none();
            case 1:
                return Variant(std::nan(""));
            default:
                return below(3) == 0 ? integer() : below(2) == 0 ? floating() : text();
        }
    }
};

// What the proxy did before values were read once per row: a stable sort
// over Model::compare of the two indexes, from the previous order.
std::vector<std::int32_t> referenceOrder(const vorn::Model& model, std::vector<std::int32_t> rows, ModelSortMode mode) {
    const int sign = mode == ModelSortMode::Ascending ? 1 : -1;
    std::stable_sort(rows.begin(), rows.end(), [&](std::int32_t a, std::int32_t b) {
        return sign * model.compare(model.index(a, 1, ModelIndex()), model.index(b, 1, ModelIndex())) < 0;
    });
    return rows;
}

std::vector<std::int32_t> proxyOrder(const vorn::ModelProxySort& proxy) {
    std::vector<std::int32_t> rows;
    for (int p = 0; p < proxy.rowCount(ModelIndex()); ++p) {
        rows.push_back(proxy.mapToSource(ModelIndex(p, 1)).row());
    }
    return rows;
}

}  // namespace

// Random columns of every kind, sorted up, then down from that order: the
// rows come out as the stable sort over compare put them, and each row's
// value and text are read at most once per sort.
TEST(ModelRowSort, OrdersAsTheStableSortOverCompare) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Generator generate{std::mt19937(seed)};
        const auto column = static_cast<Column>(generate.below(7));
        const std::size_t n = generate.below(80);
        CellModel model;
        for (std::size_t i = 0; i < n; ++i) {
            model.values.push_back(generate.value(column));
            model.texts.push_back(generate.word());
        }
        vorn::ModelProxySort proxy;
        proxy.setSource(&model);
        std::vector<std::int32_t> expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        for (ModelSortMode mode : {ModelSortMode::Ascending, ModelSortMode::Descending}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " mode " + std::to_string(static_cast<int>(mode)));
            proxy.setSort(1, mode);  // sorts when next read
            try {
                expected = referenceOrder(model, expected, mode);
            } catch (const vorn::ComparisonException&) {
                // Kinds without an order between them fail the same way.
                EXPECT_THROW(proxyOrder(proxy), vorn::ComparisonException);
                continue;
            }
            model.valueReads = 0;
            model.textReads = 0;
            EXPECT_EQ(proxyOrder(proxy), expected);
            EXPECT_LE(model.valueReads, n);
            EXPECT_LE(model.textReads, n);
        }
    }
}

// The values and texts are read through the delegate chain, as compare
// reads them.
TEST(ModelRowSort, ReadsThroughTheSourceProxies) {
    const testsupport::ReverseSortPolicy reverse;
    for (Column column : {Column::IntegersAndFloating, Column::NoValues}) {
        Generator generate{std::mt19937(7)};
        CellModel model;
        for (int i = 0; i < 40; ++i) {
            model.values.push_back(generate.value(column));
            model.texts.push_back(generate.word());
        }
        vorn::ModelProxySort inner;  // its rows are not the model's
        inner.setSource(&model);
        inner.setSortPolicy(&reverse);
        inner.setSort(0, ModelSortMode::Ascending);
        vorn::ModelProxySort outer;
        outer.setSource(&inner);
        std::vector<std::int32_t> rows(40);
        std::iota(rows.begin(), rows.end(), 0);
        outer.setSort(1, ModelSortMode::Descending);
        EXPECT_EQ(proxyOrder(outer), referenceOrder(inner, rows, ModelSortMode::Descending));
    }
}
