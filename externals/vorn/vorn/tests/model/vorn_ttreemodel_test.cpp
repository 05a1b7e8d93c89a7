#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "testsupport/modeltesting.h"
#include "vorn/model/vorn_modelproxytree.h"
#include "vorn/model/vorn_ttreemodel.h"

using testsupport::columnTexts;
using testsupport::SignalRecorder;
using vorn::ModelIndex;
using vorn::String;
using Lines = std::vector<std::string>;

namespace {

struct NameTraits : vorn::FieldTraits<NameTraits, String> {
    NameTraits() {
        addColumn([](Column& c) {
            c.title = "Name";
            c.textFunction = [](const String& s) { return s; };
            c.flagsFunction = [](const String& s) -> vorn::ModelFlags { return s.startsWith("flat") ? 0x17 : 7; };
        });
    }
};

using Node = vorn::TTreeModelValueNode<String>;
using Tree = vorn::TTreeModel<Node, NameTraits>;

vorn::RCPtr<vorn::TTreeModelNode> node(const char* name,
                                       std::initializer_list<vorn::RCPtr<vorn::TTreeModelNode>> children = {}) {
    vorn::RCPtr<vorn::TTreeModelNode> n(new Node(name));
    for (const auto& c : children) {
        n->insertChild(n->childCount(), c);
    }
    return n;
}

// A: -, B: B0 (B00), B1, C
struct TreeFixture : ::testing::Test {
    Tree tree;
    void SetUp() override {
        tree.root()->insertChild(0, node("A"));
        tree.root()->insertChild(1, node("B", {node("B0", {node("B00")}), node("B1")}));
        tree.root()->insertChild(2, node("C"));
    }
    ModelIndex top(int row) const { return tree.index(row, 0, ModelIndex()); }
};

}  // namespace

TEST_F(TreeFixture, IndexesCarryTheParentNode) {
    EXPECT_EQ(tree.rowCount(ModelIndex()), 3);
    EXPECT_EQ(tree.text(top(0), vorn::ValueRole::DisplayText), String("A"));
    const ModelIndex b1 = tree.index(1, 2, top(1));
    EXPECT_EQ(tree.text(ModelIndex(1, 0, b1.node()), vorn::ValueRole::DisplayText), String("B1"));
    EXPECT_FALSE(tree.parent(top(1)).isValid());
    EXPECT_EQ(tree.parent(b1), ModelIndex(1, 2));
    EXPECT_EQ(tree.rowCount(top(1)), 2);
    EXPECT_TRUE(tree.hasChildren(top(1)));
    EXPECT_FALSE(tree.hasChildren(top(0)));
}

TEST_F(TreeFixture, AttachClampsAndAnnouncesEveryLevel) {
    SignalRecorder recorder(tree);
    tree.attachChild(tree.root(), -5, node("D", {node("D0", {node("D00")})}));
    EXPECT_EQ(tree.text(top(3), vorn::ValueRole::DisplayText), String("D"));
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 3-3", "rowsInserted child 0-0", "rowsInserted child 0-0"}));
    tree.attachChild(tree.root(), 1000, node("E"));
    EXPECT_EQ(tree.text(top(4), vorn::ValueRole::DisplayText), String("E"));
}

TEST_F(TreeFixture, DropSelection) {
    const ModelIndex b0 = tree.index(0, 0, top(1));
    // Onto its own descendant: refused, unchanged.
    EXPECT_FALSE(tree.dropSelection(2, b0, vorn::ModelSelection(top(1)), nullptr));
    EXPECT_EQ(tree.rowCount(ModelIndex()), 3);

    // A parent with its child moves as one; after the last child appends to its parent.
    vorn::ModelSelection both(top(1));
    both.add(b0);
    vorn::ModelSelection result;
    const ModelIndex b1 = tree.index(1, 0, top(1));
    EXPECT_FALSE(tree.dropSelection(1, b1, both, &result));  // B1 lies inside B
    ASSERT_TRUE(tree.dropSelection(1, top(2), both, &result));
    EXPECT_EQ(columnTexts(tree, 0), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(result.count(), 1);
    EXPECT_EQ(tree.rowCount(top(2)), 2);
}

TEST_F(TreeFixture, ProxyFlattensExpandedRows) {
    vorn::ModelProxyTree proxy;
    proxy.setSource(&tree);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(proxy.expand(proxy.index(0, 0, ModelIndex())));  // no children
    ASSERT_TRUE(proxy.expand(proxy.index(1, 0, ModelIndex())));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "B0", "B1", "C"}));
    EXPECT_EQ(tree.text(proxy.mapToSource(proxy.index(3, 0, ModelIndex())), vorn::ValueRole::DisplayText),
              String("B1"));
    EXPECT_EQ(proxy.mapFromSource(top(2)), ModelIndex(4, 0));
    EXPECT_TRUE(proxy.isExpandedInView(proxy.index(1, 0, ModelIndex())));

    // Collapse and expand again: the deeper expansion comes back.
    proxy.expand(proxy.index(2, 0, ModelIndex()));
    EXPECT_EQ(proxy.rowCount(ModelIndex()), 6);
    EXPECT_EQ(proxy.indentLevel(proxy.index(3, 0, ModelIndex())), 2);
    proxy.collapse(proxy.index(1, 0, ModelIndex()));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "C"}));
    proxy.expand(proxy.index(1, 0, ModelIndex()));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "B0", "B00", "B1", "C"}));
}

TEST_F(TreeFixture, ProxyTranslatesSourceRowSignals) {
    vorn::ModelProxyTree proxy;
    proxy.setSource(&tree);
    proxy.expand(proxy.index(1, 0, ModelIndex()));
    proxy.expand(proxy.index(2, 0, ModelIndex()));  // B0 open: A B B0 B00 B1 C
    SignalRecorder recorder(proxy);

    tree.attachChild(tree.nodeAt(top(1)), 0, node("Bnew"));
    EXPECT_EQ(recorder.take(), (Lines{"rowsInserted 2-2"}));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "Bnew", "B0", "B00", "B1", "C"}));

    tree.removeChild(tree.nodeAt(top(1)));  // B with its four visible descendants
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 1-5"}));
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "C"}));
}

TEST_F(TreeFixture, ExpandAllOpensAndClosesEveryLevel) {
    vorn::ModelProxyTree proxy;
    proxy.setSource(&tree);
    proxy.expandAll(true);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "B0", "B00", "B1", "C"}));
    proxy.expandAll(false);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "C"}));
    proxy.expandTo(tree.index(0, 0, tree.index(0, 0, top(1))));  // B00
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "B0", "B00", "B1", "C"}));
}

TEST(TreeProxy, IndentSkipsFlaggedAncestors) {
    Tree tree;
    tree.root()->insertChild(0, node("flat", {node("x", {node("y")})}));
    vorn::ModelProxyTree proxy;
    proxy.setSource(&tree);
    proxy.expandAll(true);
    EXPECT_EQ(proxy.indentLevel(proxy.index(2, 0, ModelIndex())), 1);  // y: parent x counts, "flat" does not
}

TEST_F(TreeFixture, SelectionTextWalksThePathDownTheTree) {
    vorn::ModelSelection s;
    ASSERT_TRUE(s.fromText("[[[1,0],[0,0]]]", &tree).ok);
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(tree.text(s.at(0), vorn::ValueRole::DisplayText), String("B0"));
    EXPECT_EQ(s.toText(&tree), "{\"range\":[[[1,0],[0,0]],[[1,0],[0,0]]],\"indices\":[[[1,0],[0,0]]]}");
}

// Randomised edits and expansions checked against a plain flattening of the
// tree that follows the same expansions.
TEST(TreeProxy, RandomEditsMatchReference) {
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        Tree tree;
        vorn::ModelProxyTree proxy;
        proxy.setSource(&tree);
        std::set<const vorn::TTreeModelNode*> expanded;
        int serial = 0;

        auto allNodes = [&tree] {
            std::vector<vorn::TTreeModelNode*> nodes;
            for (vorn::TTreeModelNode* n = tree.root()->child(0); n != nullptr; n = n->nextInPreorder()) {
                nodes.push_back(n);
            }
            return nodes;
        };
        std::function<void(const vorn::TTreeModelNode*, std::vector<std::string>&)> flatten =
            [&](const vorn::TTreeModelNode* n, std::vector<std::string>& out) {
                for (const auto& c : n->children()) {
                    out.push_back(vorn::toUtf8(static_cast<const Node*>(c.get())->value));
                    if (expanded.count(c.get()) != 0) {
                        flatten(c.get(), out);
                    }
                }
            };
        std::function<void(const vorn::TTreeModelNode*)> forget = [&](const vorn::TTreeModelNode* n) {
            expanded.erase(n);
            for (const auto& c : n->children()) {
                forget(c.get());
            }
        };

        for (int step = 0; step < 80; ++step) {
            const std::vector<vorn::TTreeModelNode*> nodes = allNodes();
            const int rows = proxy.rowCount(ModelIndex());
            const unsigned kind = random() % 4;
            if (kind == 0 || nodes.empty()) {
                vorn::TTreeModelNode* parent =
                    nodes.empty() || random() % 3 == 0 ? tree.root() : nodes[random() % nodes.size()];
                const int position = static_cast<int>(random() % static_cast<unsigned>(parent->childCount() + 1));
                tree.attachChild(parent, position, node(vorn::toAnsi(String::number(serial++)).c_str()));
            } else if (kind == 1) {
                vorn::TTreeModelNode* victim = nodes[random() % nodes.size()];
                forget(victim);
                tree.removeChild(victim);
            } else if (rows > 0) {
                const ModelIndex row =
                    proxy.index(static_cast<int>(random() % static_cast<unsigned>(rows)), 0, ModelIndex());
                const vorn::TTreeModelNode* target = tree.nodeAt(proxy.mapToSource(row));
                if (kind == 2 && proxy.expand(row)) {
                    expanded.insert(target);
                } else if (kind == 3 && proxy.collapse(row)) {
                    expanded.erase(target);
                }
            }
            std::vector<std::string> expected;
            flatten(tree.root(), expected);
            ASSERT_EQ(columnTexts(proxy, 0), expected) << "round " << round << " step " << step;
            for (int r = 0; r < proxy.rowCount(ModelIndex()); ++r) {
                const ModelIndex source = proxy.mapToSource(proxy.index(r, 0, ModelIndex()));
                ASSERT_EQ(proxy.mapFromSource(source), ModelIndex(r, 0));
            }
        }
    }
}

TEST_F(TreeFixture, RemoveSelectionTakesTheNodesFirst) {
    vorn::ModelSelection s(top(0));
    s.add(top(2));
    SignalRecorder recorder(tree);
    EXPECT_TRUE(tree.removeSelection(s));
    EXPECT_EQ(columnTexts(tree, 0), (std::vector<std::string>{"B"}));
    EXPECT_EQ(recorder.take(), (Lines{"rowsRemoved 0-0", "rowsRemoved 1-1"}));
}

TEST_F(TreeFixture, DropThroughTheTreeProxy) {
    vorn::ModelProxyTree proxy;
    proxy.setSource(&tree);
    proxy.expand(proxy.index(1, 0, ModelIndex()));  // A B B0 B1 C
    vorn::ModelSelection result;
    // Move C into A (mode 2) through the proxy's rows.
    ASSERT_TRUE(proxy.dropSelection(2, proxy.index(0, 0, ModelIndex()),
                                    vorn::ModelSelection(proxy.index(4, 0, ModelIndex())), &result));
    EXPECT_EQ(tree.rowCount(top(0)), 1);
    EXPECT_EQ(columnTexts(proxy, 0), (std::vector<std::string>{"A", "B", "B0", "B1"}));
}
