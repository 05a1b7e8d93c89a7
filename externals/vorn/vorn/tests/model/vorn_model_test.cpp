#include <gtest/gtest.h>

#include "testsupport/modeltesting.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/model/vorn_model.h"
#include "vorn/signal/vorn_rcptr.h"

namespace {

struct Node : vorn::ModelPrivate {
    explicit Node(int id, int* deaths = nullptr) : id(id), deaths(deaths) {}
    ~Node() override {
        if (deaths != nullptr) {
            ++*deaths;
        }
    }
    bool equals(const vorn::RCObject& other) const noexcept override {
        auto* node = dynamic_cast<const Node*>(&other);
        return node != nullptr && node->id == id;
    }
    int id;
    int* deaths;
};

struct Bare : vorn::Model {};

}  // namespace

TEST(ModelIndex, DefaultIsInvalidAndRoot) {
    const vorn::ModelIndex root;
    EXPECT_FALSE(root.isValid());
    EXPECT_EQ(root.row(), -1);
    EXPECT_EQ(root, vorn::ModelIndex(-1, vorn::ModelIndex::wholeRow));
    EXPECT_EQ(root.column(), -1);
    Bare model;
    EXPECT_TRUE(model.isExpanded(root));
    EXPECT_FALSE(model.isExpanded(vorn::ModelIndex(0, 0)));
    const vorn::ModelIndex whole = model.index(5, -1, vorn::ModelIndex(3, 3));
    EXPECT_EQ(whole, vorn::ModelIndex(5, vorn::ModelIndex::wholeRow));
    EXPECT_EQ(whole.node(), nullptr);
}

TEST(ModelIndex, NodeReferencesAndEquality) {
    int deaths = 0;
    {
        vorn::RCPtr<Node> a(new Node(1, &deaths));
        vorn::RCPtr<Node> b(new Node(1, &deaths));
        vorn::ModelIndex ia(2, 3, a.get());
        vorn::ModelIndex ib(2, 3, b.get());
        EXPECT_EQ(a->refCount(), 2);
        EXPECT_EQ(ia, ib);  // distinct nodes that equal each other
        EXPECT_NE(ia, vorn::ModelIndex(2, 3));
        vorn::ModelIndex moved(std::move(ia));
        EXPECT_EQ(a->refCount(), 2);
        EXPECT_EQ(ia.node(), nullptr);
        vorn::ModelIndex copy;
        copy = moved;
        copy = copy;
        EXPECT_EQ(a->refCount(), 3);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(ModelIndex, SetRow) {
    vorn::RCPtr<Node> node(new Node(1));
    vorn::ModelIndex withNode(2, 0, node.get());
    withNode.setRow(2, nullptr);  // own row: nothing happens
    EXPECT_THROW(withNode.setRow(3, nullptr), vorn::Exception);
    EXPECT_EQ(withNode.row(), 2);
    vorn::ModelIndex plain(2, 1);
    plain.setRow(7, nullptr);
    EXPECT_EQ(plain, vorn::ModelIndex(7, 1));
}

TEST(Model, DefaultsWithoutDelegate) {
    Bare model;
    const vorn::ModelIndex cell(0, 0);
    EXPECT_EQ(model.rowCount(vorn::ModelIndex()), 0);
    EXPECT_EQ(model.columnCount(vorn::ModelIndex()), 1);
    EXPECT_EQ(model.flags(cell), 7u);
    EXPECT_TRUE(model.text(cell, vorn::ValueRole::DisplayText).isEmpty());
    EXPECT_FALSE(model.data(cell, vorn::ValueRole::Value).isValid());
    EXPECT_FALSE(model.findText("x", vorn::ValueRole::DisplayText, true).isValid());
    EXPECT_EQ(model.rootModel(), &model);
    EXPECT_EQ(model.mapToModel(cell, &model), cell);
    Bare other;
    EXPECT_FALSE(model.mapToModel(cell, &other).isValid());
    EXPECT_TRUE(model.selectionToModel(vorn::ModelSelection(cell), &other).isEmpty());
}

TEST(Model, FindTextAndCompare) {
    testsupport::ListModel model;
    model.append("Beta", 2);
    model.append("alpha", 1);
    model.append("beta", 3);
    EXPECT_EQ(model.findText("beta", vorn::ValueRole::DisplayText, false).row(), 0);
    EXPECT_EQ(model.findText("beta", vorn::ValueRole::DisplayText, true).row(), 2);
    // Without sort values the texts compare without regard to case.
    EXPECT_EQ(model.compare(model.index(0, 0, {}), model.index(2, 0, {})), 0);
    EXPECT_LT(model.compare(model.index(1, 0, {}), model.index(0, 0, {})), 0);
    // Column 1 has sort values.
    EXPECT_GT(model.compare(model.index(0, 1, {}), model.index(1, 1, {})), 0);
}

TEST(Model, NestedNotificationsStopAfter101) {
    Bare model;
    int depth = 0;
    model.changed().connect([&] {
        ++depth;
        model.notifyAllChanged();
    });
    model.notifyAllChanged();
    EXPECT_EQ(depth, 101);
    model.notifyAllChanged();
    EXPECT_EQ(depth, 202);
}

TEST(Model, ThrowingChangedSlotKeepsNestingCount) {
    Bare model;
    bool fail = true;
    int calls = 0;
    model.changed().connect([&] {
        ++calls;
        if (fail) {
            throw std::runtime_error("slot");
        }
    });
    EXPECT_THROW(model.notifyAllChanged(), std::runtime_error);
    fail = false;
    model.changed().connect([&] {
        if (calls < 300) {
            model.notifyAllChanged();
        }
    });
    model.notifyAllChanged();
    EXPECT_EQ(calls, 1 + 101);
}

TEST(Model, CopyDuplicatesConnections) {
    testsupport::ListModel model;
    int first = 0, second = 0;
    model.changed().connect([&first] { ++first; });
    model.changed().connect([&second] { ++second; });
    testsupport::ListModel copy(model);
    copy.notifyAllChanged();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    model.changed().connect([&first] { first += 10; });
    copy.notifyAllChanged();  // the copy's list is its own
    EXPECT_EQ(first, 2);
}

TEST(Model, MoveIndexStaysInsideTheParent) {
    testsupport::ListModel model;
    model.append("a", 1);
    model.append("b", 2);
    struct Case {
        vorn::ModelIndex start;
        int columnDelta;
        int rowDelta;
        bool moved;
        vorn::ModelIndex end;
    };
    const vorn::ModelIndex wholeRow1(1, vorn::ModelIndex::wholeRow);
    for (const Case& c :
         {Case{{0, 0}, 1, 1, true, {1, 1}}, Case{{0, 0}, 0, -1, false, {0, 0}}, Case{{1, 1}, 1, 0, false, {1, 1}},
          Case{wholeRow1, 5, -1, true, {0, vorn::ModelIndex::wholeRow}}, Case{{1, 0}, 0, 1, false, {1, 0}}}) {
        vorn::ModelIndex index = c.start;
        EXPECT_EQ(model.moveIndex(index, c.columnDelta, c.rowDelta), c.moved);
        EXPECT_EQ(index, c.end);
    }
}

TEST(Model, IsValidChecksRowAndColumnRanges) {
    testsupport::ListModel model;
    model.append("a", 1);
    EXPECT_TRUE(model.isValid(vorn::ModelIndex(0, 1)));
    EXPECT_FALSE(model.isValid(vorn::ModelIndex(1, 0)));
    EXPECT_FALSE(model.isValid(vorn::ModelIndex(0, 2)));
    EXPECT_FALSE(model.isValid(vorn::ModelIndex(0, vorn::ModelIndex::wholeRow)));
}
