#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "vorn/base/vorn_blockindexlist.h"
#include "vorn/model/vorn_modelsortmode.h"

namespace vorn {

class Model;

// Sorts a sorting proxy's row order (row numbers of source) in place, instead
// of the proxy's default sort.
class ModelSortPolicy {
public:
    virtual ~ModelSortPolicy() = default;
    virtual void sort(const Model* source, BlockIndexList& order, int column, ModelSortMode mode) const = 0;

protected:
    // Sorts the row numbers with less (not stable).
    template <class Less>
    static void sortRows(BlockIndexList& order, Less less) {
        std::vector<std::int32_t> rows;
        order.copyTo(rows);
        std::sort(rows.begin(), rows.end(), less);
        order.assign(rows);
    }
};

// Sorts with one comparator per direction, each a function called with its
// context object; directions other than ascending and descending leave the
// order alone.
template <class Context>
class ModelSortPolicyGeneric : public ModelSortPolicy {
public:
    // Whether row a comes before row b in the column.
    using Compare = bool (*)(const Context& context, const Model* source, int column, std::int32_t a, std::int32_t b);
    struct Comparator {
        Compare compare;
        const Context* context;
    };

    ModelSortPolicyGeneric(Comparator ascending, Comparator descending)
        : ascending_(ascending), descending_(descending) {}

    void sort(const Model* source, BlockIndexList& order, int column, ModelSortMode mode) const override {
        const Comparator* comparator = mode == ModelSortMode::Ascending    ? &ascending_
                                       : mode == ModelSortMode::Descending ? &descending_
                                                                           : nullptr;
        if (comparator == nullptr) {
            return;
        }
        sortRows(order, [&](std::int32_t a, std::int32_t b) {
            return comparator->compare(*comparator->context, source, column, a, b);
        });
    }

private:
    Comparator ascending_;
    Comparator descending_;
};

// Sorts with one callable whenever sorting is asked for at all; the column
// and the direction do not change the order.
class ModelSortPolicyGenericFixed : public ModelSortPolicy {
public:
    using Less = std::function<bool(std::int32_t a, std::int32_t b)>;

    explicit ModelSortPolicyGenericFixed(Less less) : less_(std::move(less)) {}

    void sort(const Model*, BlockIndexList& order, int, ModelSortMode mode) const override {
        if (mode != ModelSortMode::None) {
            sortRows(order, less_);
        }
    }

private:
    Less less_;
};

}  // namespace vorn
