#include <gtest/gtest.h>

#include <limits>

#include "testsupport/modeltesting.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/model/vorn_modelselection.h"
#include "vorn/signal/vorn_rcptr.h"

using vorn::ModelIndex;
using vorn::ModelSelection;

namespace {
const int whole = ModelIndex::wholeRow;

std::vector<std::pair<int, int>> cells(const ModelSelection& s) {
    std::vector<std::pair<int, int>> out;
    for (const ModelIndex& i : s.indexes()) {
        out.emplace_back(i.row(), i.column());
    }
    return out;
}
}  // namespace

TEST(ModelSelection, NewSelectionIsEmpty) {
    ModelSelection s;
    EXPECT_EQ(s.count(), 0);
    EXPECT_FALSE(s.at(0).isValid());
    EXPECT_FALSE(s.hasRange());
}

TEST(ModelSelection, AddRefusesDuplicatesWildcardMatchesAndInvalid) {
    ModelSelection s;
    EXPECT_TRUE(s.add(ModelIndex(2, 5)));
    EXPECT_FALSE(s.add(ModelIndex(2, 5)));
    EXPECT_FALSE(s.add(ModelIndex(2, whole)));  // the offered wildcard matches (2,5)
    EXPECT_FALSE(s.add(ModelIndex()));
    s.setWholeRows();
    EXPECT_FALSE(s.add(ModelIndex(2, 7)));
    EXPECT_EQ(s.count(), 1);
}

TEST(ModelSelection, RangesWithoutModel) {
    ModelSelection s;
    s.addRange(ModelIndex(1, 3), ModelIndex(3, 1));
    EXPECT_EQ(cells(s), (std::vector<std::pair<int, int>>{
                            {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(s.anchor(), ModelIndex(1, 3));
    EXPECT_EQ(s.current(), ModelIndex(3, 1));

    ModelSelection columns;
    columns.addRange(ModelIndex(-1, 5), ModelIndex(-1, 2));
    EXPECT_EQ(cells(columns), (std::vector<std::pair<int, int>>{{-1, 2}, {-1, 3}, {-1, 4}, {-1, 5}}));

    EXPECT_FALSE(s.removeRange(ModelIndex(7, 7), ModelIndex(8, 8), nullptr));
    EXPECT_EQ(s.count(), 9);
    EXPECT_TRUE(s.removeRange(ModelIndex(1, 1), ModelIndex(1, 3), nullptr));
    EXPECT_EQ(s.count(), 6);
}

TEST(ModelSelection, RangeEndingAtTheLargestRow) {
    constexpr int last = std::numeric_limits<int>::max();
    ModelSelection s;
    s.addRange(ModelIndex(last - 1, 1), ModelIndex(last, 0));
    EXPECT_EQ(cells(s), (std::vector<std::pair<int, int>>{{last - 1, 0}, {last - 1, 1}, {last, 0}, {last, 1}}));
}

TEST(ModelSelection, RowAndColumnConversions) {
    ModelSelection s;
    s.add(ModelIndex(1, 2));
    s.add(ModelIndex(1, 4));
    s.add(ModelIndex(-1, 3));
    s.toRowSelection();
    EXPECT_EQ(cells(s), (std::vector<std::pair<int, int>>{{1, -1}, {1, -1}}));
    EXPECT_EQ(s.rows(), (std::vector<int>{1}));

    vorn::RCPtr<vorn::ModelPrivate> node(new vorn::ModelPrivate);
    ModelSelection withNode(ModelIndex(0, 0, node.get()));
    EXPECT_THROW(withNode.toColumnSelection(), vorn::Exception);
}

TEST(ModelSelection, RowsInOrderAndToggle) {
    ModelSelection s;
    for (int row : {3, 3, 1, 3, 2}) {
        s.toggle(ModelIndex(row, static_cast<int>(s.count())));
    }
    EXPECT_EQ(s.rowsInOrder(), (std::vector<int>{3, 1, 3, 2}));
    EXPECT_EQ(s.rows(), (std::vector<int>{1, 2, 3}));
    s.toggle(ModelIndex(1, 2));
    EXPECT_EQ(s.rows(), (std::vector<int>{2, 3}));
}

TEST(ModelSelection, MoveByAndStale) {
    testsupport::ListModel model;
    model.append("a", 1);
    model.append("b", 2);
    ModelSelection s(ModelIndex(0, 0));
    EXPECT_FALSE(s.moveBy(model, 0, -1));
    EXPECT_EQ(s.at(0), ModelIndex(0, 0));
    EXPECT_TRUE(s.moveBy(model, 1, 1));
    EXPECT_EQ(s.at(0), ModelIndex(1, 1));
    EXPECT_EQ(s.current(), ModelIndex(1, 1));
    model.erase(1);
    EXPECT_TRUE(s.hasStale(model));
    EXPECT_TRUE(s.removeStale(model));
    EXPECT_TRUE(s.isEmpty());
}

TEST(ModelSelectionText, WritesRangeAndIndices) {
    EXPECT_EQ(ModelSelection().toText(nullptr), "{}");
    ModelSelection s(ModelIndex(3, 1));
    s.add(ModelIndex(4, whole));
    EXPECT_EQ(s.toText(nullptr), "{\"range\":[[[3,1]],[[3,1]]],\"indices\":[[[3,1]],[[4,-1]]]}");
}

TEST(ModelSelectionText, ReadsTheTextForms) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> cells;
        std::pair<int, int> current;
    };
    const std::vector<Case> cases{
        {"[[[0,1]],[[2]]]", {{0, 1}, {2, -1}}, {2, -1}},
        {"[[2,0],[5,1]]", {{2, 0}, {5, 1}}, {5, 1}},
        {"[[3]]", {{3, -1}}, {3, -1}},
        {"{\"range\":[[1,0],[3,0]],\"other\":{\"a\":[1,{\"b\":2}]}}", {{1, 0}, {2, 0}, {3, 0}}, {3, 0}},
        {"{\"indices\":[]}", {}, {-1, -1}},
        {"{\"range\":[[[1,0]],[[1,0]]],\"indices\":[[[1,0]],[[4,-1]]]}", {{1, 0}, {4, -1}}, {4, -1}},
        {" { \"indices\" : [ [ -1 , 2 ] ] } ", {{-1, 2}}, {-1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ModelSelection s;
        const auto result = s.fromText(c.text, nullptr);
        EXPECT_TRUE(result.ok) << vorn::toUtf8(result.message);
        EXPECT_EQ(cells(s), c.cells);
        EXPECT_EQ(s.current().row(), c.current.first);
        EXPECT_EQ(s.current().column(), c.current.second);
    }
}

TEST(ModelSelectionText, RoundTripWithAModel) {
    testsupport::ListModel model;
    for (int i = 0; i < 5; ++i) {
        model.append("x", i);
    }
    ModelSelection s;
    s.addRange(ModelIndex(1, 0), ModelIndex(2, 1), &model);
    ModelSelection back;
    ASSERT_TRUE(back.fromText(s.toText(&model), &model).ok);
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.current(), ModelIndex(2, 1));
}

TEST(ModelSelectionText, BadTextGivesAnEmptySelectionAndAnError) {
    const std::string deep = "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}";
    for (const std::string& text :
         {std::string(""), std::string("nonsense"), std::string("{\"range\":[[1,0]]}"), std::string("[[1,2"),
          std::string("{\"indices\":[[[1,2}"), std::string("{\"a\":\"unterminated"), deep,
          std::string("{\"range\":[[0,0],[2000000000,5]]}")}) {
        SCOPED_TRACE(text);
        ModelSelection s(ModelIndex(9, 9));
        const auto result = s.fromText(text, nullptr);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(vorn::toUtf8(result.message), "expect: unexpected symbol");
    }
}

namespace {
// A node that records, by its key, when its last reference goes.
struct RecordingNode : vorn::RCObject {
    RecordingNode(int key, std::vector<int>* released) : key(key), released(released) {}
    void finalRelease() noexcept override { released->push_back(key); }
    int key;
    std::vector<int>* released;
};
}  // namespace

TEST(ModelSelection, DestructionReleasesAnchorCurrentThenIndexesFromTheBack) {
    std::vector<int> released;
    auto index = [&](int row, int key) { return ModelIndex(row, 0, new RecordingNode(key, &released)); };
    {
        ModelSelection selection;
        selection.add(index(0, 1));
        selection.add(index(1, 2));
        selection.add(index(2, 3));
        selection.setAnchorAndCurrent(index(5, 4), index(6, 5));
        EXPECT_TRUE(released.empty());
    }
    EXPECT_EQ(released, (std::vector<int>{4, 5, 3, 2, 1}));
}
