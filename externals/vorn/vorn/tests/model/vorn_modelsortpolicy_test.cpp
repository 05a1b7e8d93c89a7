#include <gtest/gtest.h>

#include <vector>

#include "vorn/model/vorn_modelsortpolicy.h"
#include "vorn/model/vorn_standarditemmodel.h"

using vorn::BlockIndexList;
using vorn::ModelSortMode;

namespace {

// Row keys the comparators look up; records the columns they were asked for.
struct Keys {
    std::vector<int> key;
    mutable std::vector<int> columns;
};

bool keyBefore(const Keys& keys, const vorn::Model*, int column, std::int32_t a, std::int32_t b) {
    keys.columns.push_back(column);
    return keys.key[static_cast<std::size_t>(a)] < keys.key[static_cast<std::size_t>(b)];
}

bool keyAfter(const Keys& keys, const vorn::Model* source, int column, std::int32_t a, std::int32_t b) {
    return keyBefore(keys, source, column, b, a);
}

std::vector<std::int32_t> sorted(const vorn::ModelSortPolicy& policy, ModelSortMode mode, int column = 2) {
    BlockIndexList order;
    order.assign({0, 1, 2, 3});
    policy.sort(nullptr, order, column, mode);
    std::vector<std::int32_t> rows;
    order.copyTo(rows);
    return rows;
}

}  // namespace

TEST(ModelSortPolicyGeneric, EachDirectionUsesItsComparator) {
    const Keys keys{{30, 10, 40, 20}, {}};
    const vorn::ModelSortPolicyGeneric<Keys> policy({&keyBefore, &keys}, {&keyAfter, &keys});
    EXPECT_EQ(sorted(policy, ModelSortMode::Ascending), (std::vector<std::int32_t>{1, 3, 0, 2}));
    EXPECT_EQ(sorted(policy, ModelSortMode::Descending), (std::vector<std::int32_t>{2, 0, 3, 1}));
    ASSERT_FALSE(keys.columns.empty());
    EXPECT_EQ(keys.columns.front(), 2);
    keys.columns.clear();
    EXPECT_EQ(sorted(policy, ModelSortMode::None), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(sorted(policy, static_cast<ModelSortMode>(7)), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(keys.columns.empty());
}

TEST(ModelSortPolicyGenericFixed, SortsTheSameWayInEitherDirection) {
    const std::vector<int> key{30, 10, 40, 20};
    const vorn::ModelSortPolicyGenericFixed policy([&](std::int32_t a, std::int32_t b) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    const std::vector<std::int32_t> ascending{1, 3, 0, 2};
    EXPECT_EQ(sorted(policy, ModelSortMode::Ascending, 0), ascending);
    EXPECT_EQ(sorted(policy, ModelSortMode::Descending, 5), ascending);
    EXPECT_EQ(sorted(policy, ModelSortMode::None), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST(Model, TopLevelRowCountAndIsEmpty) {
    vorn::StandardItemModel model;
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.topLevelRowCount(), 0);
    model.append(vorn::RCPtr<vorn::StandardModelItem>(new vorn::StandardModelItem(vorn::String("a"))));
    model.append(vorn::RCPtr<vorn::StandardModelItem>(new vorn::StandardModelItem(vorn::String("b"))));
    const vorn::Model& base = model;
    EXPECT_FALSE(base.isEmpty());
    EXPECT_EQ(base.topLevelRowCount(), 2);
}
