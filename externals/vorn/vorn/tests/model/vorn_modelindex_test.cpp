#include <gtest/gtest.h>

#include "vorn/model/vorn_modelindex.h"

namespace {

using vorn::ModelIndex;

// Nodes that name the same item when their keys match.
struct Node : vorn::RCObject {
    Node(int key, int* deaths) : key(key), deaths(deaths) {}
    ~Node() override { ++*deaths; }
    bool equals(const RCObject& other) const noexcept override {
        auto* node = dynamic_cast<const Node*>(&other);
        return node != nullptr && node->key == key;
    }
    int key;
    int* deaths;
};

class ModelIndexTest : public testing::Test {
protected:
    int deaths = 0;
    Node* node(int key) { return new Node(key, &deaths); }
};

TEST_F(ModelIndexTest, InvalidIndex) {
    const ModelIndex none;
    EXPECT_EQ(none.row(), -1);
    EXPECT_EQ(none.column(), -1);
    EXPECT_FALSE(none.isValid());
    EXPECT_TRUE(ModelIndex(0, 0).isValid());
    EXPECT_EQ(ModelIndex(3, -1).column(), -1);
    EXPECT_EQ(ModelIndex(3, 0x3FFFFFFF).column(), 0x3FFFFFFF);
    EXPECT_FALSE(ModelIndex(3, 4).ownsReference());
}

TEST_F(ModelIndexTest, CopyMoveAndRelease) {
    Node* n = node(1);
    {
        ModelIndex a(1, 2, n);
        EXPECT_TRUE(a.ownsReference());
        EXPECT_EQ(n->refCount(), 1);
        ModelIndex b(a);
        EXPECT_EQ(n->refCount(), 2);
        ModelIndex& self = b;
        b = self;
        EXPECT_EQ(n->refCount(), 2);
        ModelIndex c(std::move(b));
        EXPECT_EQ(b.row(), 1);
        EXPECT_EQ(b.column(), 2);
        EXPECT_EQ(b.node(), nullptr);
        EXPECT_FALSE(b.ownsReference());
        EXPECT_EQ(n->refCount(), 2);
        a = ModelIndex(5, 6);
        EXPECT_EQ(n->refCount(), 1);
        // The only owner taking a copy of itself keeps the node alive.
        c = ModelIndex(c);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(ModelIndexTest, Equality) {
    Node* n1 = node(7);
    Node* n2 = node(7);
    Node* n3 = node(8);
    const ModelIndex a(1, 1, n1);
    const ModelIndex b(1, 1, n2);
    const ModelIndex c(1, 1, n3);
    EXPECT_EQ(a, ModelIndex(1, 1, n1));
    EXPECT_EQ(a, b);  // owned nodes that say they are equal
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == ModelIndex(1, 2, n1));
    EXPECT_FALSE(a == ModelIndex(1, 1));
    ModelIndex moved(b);
    ModelIndex taken(std::move(moved));
    EXPECT_FALSE(a == moved);
    EXPECT_EQ(n2->refCount(), 2);
}

}  // namespace
