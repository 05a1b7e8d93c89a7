#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "vorn/model/vorn_model.h"
#include "vorn/model/vorn_modeltraits.h"
#include "vorn/signal/vorn_rcptr.h"

namespace vorn {

// A node of a tree model. An index of a tree model carries the node's PARENT
// (none for the top level), so the node is its parent's child at the row.
class TTreeModelNode : public ModelPrivate {
public:
    using Ref = RCPtr<TTreeModelNode>;

    TTreeModelNode* parent() const { return parent_; }
    const std::vector<Ref>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    TTreeModelNode* child(int row) const {
        return row >= 0 && row < childCount() ? children_[static_cast<std::size_t>(row)].get() : nullptr;
    }
    int positionOf(const TTreeModelNode* child) const {
        for (int i = 0; i < childCount(); ++i) {
            if (children_[static_cast<std::size_t>(i)].get() == child) {
                return i;
            }
        }
        return -1;
    }
    bool isDescendantOf(const TTreeModelNode* ancestor) const {
        for (const TTreeModelNode* p = parent_; p != nullptr; p = p->parent_) {
            if (p == ancestor) {
                return true;
            }
        }
        return false;
    }

    // Sets the child's parent and inserts it at position (the end when equal
    // to the number of children); emits nothing.
    void insertChild(int position, Ref child) {
        child->parent_ = this;
        children_.insert(children_.begin() + position, std::move(child));
    }
    // Detaches the child; answers its former position or -1.
    int detachChild(TTreeModelNode* child) {
        const int position = positionOf(child);
        if (position >= 0) {
            Ref keep = children_[static_cast<std::size_t>(position)];
            child->parent_ = nullptr;
            children_.erase(children_.begin() + position);
        }
        return position;
    }

    // The node after this one in a pre-order walk; none at the end.
    TTreeModelNode* nextInPreorder() const {
        if (!children_.empty()) {
            return children_.front().get();
        }
        for (const TTreeModelNode* n = this; n->parent_ != nullptr; n = n->parent_) {
            const int position = n->parent_->positionOf(n);
            if (TTreeModelNode* next = n->parent_->child(position + 1)) {
                return next;
            }
            if (n->parent_->parent_ == nullptr) {
                break;
            }
        }
        return nullptr;
    }

private:
    TTreeModelNode* parent_ = nullptr;
    std::vector<Ref> children_;
};

template <class Value>
class TTreeModelValueNode : public TTreeModelNode {
public:
    TTreeModelValueNode() = default;
    explicit TTreeModelValueNode(Value value) : value(std::move(value)) {}
    Value value;
};

// A tree model over reference-counted value nodes, its columns described by
// field traits as the list models' are.
template <class Node, class Traits>
class TTreeModel : public Model {
public:
    using NodeRef = RCPtr<TTreeModelNode>;

    TTreeModel() : root_(new Node()) {}

    Node* root() const { return static_cast<Node*>(root_.get()); }
    Traits& traits() { return traits_; }

    // The node an index names: its parent's child at the row.
    Node* nodeAt(const ModelIndex& index) const {
        if (index.row() < 0) {
            return nullptr;
        }
        TTreeModelNode* parent = index.holdsNode() ? dynamic_cast<Node*>(index.node()) : root_.get();
        return parent != nullptr ? static_cast<Node*>(parent->child(index.row())) : nullptr;
    }

    ModelIndex indexOf(const TTreeModelNode* node) const {
        if (node == root_.get()) {
            return ModelIndex();
        }
        TTreeModelNode* parent = node->parent();
        if (parent == nullptr) {
            return ModelIndex();
        }
        return ModelIndex(parent->positionOf(node), 0, parent == root_.get() ? nullptr : parent);
    }

    String text(const ModelIndex& index, int role) const override {
        const Node* node = nodeAt(index);
        return node != nullptr ? traits_.text(node->value, index, role) : String();
    }
    Variant data(const ModelIndex& index, int role) const override {
        const Node* node = nodeAt(index);
        return node != nullptr ? traits_.value(node->value, index, role) : Variant();
    }
    bool setData(const ModelIndex& index, int role, const Variant& value) override {
        Node* node = nodeAt(index);
        if (node == nullptr || !traits_.setValue(node->value, index, role, value)) {
            return false;
        }
        notifyChanged(ModelSelection(index));
        return true;
    }
    void setText(const ModelIndex& index, int, const String&) override {
        if (nodeAt(index) != nullptr) {
            notifyAllChanged();
        }
    }
    int rowCount(const ModelIndex& parent) const override {
        const Node* node = nodeAt(parent);
        return (node != nullptr ? static_cast<const TTreeModelNode*>(node) : root_.get())->childCount();
    }
    int columnCount(const ModelIndex&) const override { return traits_.columnCount(); }
    String columnHeaderText(int column, const ModelIndex&) const override { return traits_.columnHeaderText(column); }
    ModelFlags flags(const ModelIndex& index) const override {
        const Node* node = nodeAt(index);
        return node != nullptr ? traits_.flags(node->value, index) : 0;
    }
    Variant itemData(const ModelIndex& index, int role) const override {
        const Node* node = nodeAt(index);
        return node != nullptr ? traits_.value(node->value, ModelIndex(0, index.column()), role) : Variant();
    }
    bool colour(const ModelIndex& index, int role, Colour& out) const override {
        const Node* node = nodeAt(index);
        return node != nullptr && traits_.colour(node->value, index, role, out);
    }
    bool hasChildren(const ModelIndex& index) const override {
        const Node* node = nodeAt(index);
        return node != nullptr && node->childCount() > 0;
    }
    bool canHaveChildren(const ModelIndex& index) const override { return hasChildren(index); }
    int rowSpan(const ModelIndex&) const override { return 1; }
    int columnSpan(const ModelIndex&) const override { return 1; }

    ModelIndex index(int row, int column, const ModelIndex& parent) const override {
        return ModelIndex(row, column, nodeAt(parent));
    }
    ModelIndex parent(const ModelIndex& index) const override {
        const Node* node = nodeAt(index);
        if (node == nullptr || node->parent() == root_.get() || node->parent() == nullptr) {
            return ModelIndex();
        }
        ModelIndex result = indexOf(node->parent());
        result.setColumn(index.column());
        return result;
    }

    bool removeSelection(const ModelSelection& selection) override {
        std::vector<NodeRef> nodes;
        for (const ModelIndex& index : selection.indexes()) {
            nodes.emplace_back(nodeAt(index));
        }
        for (const NodeRef& node : nodes) {
            if (node != nullptr && node->parent() != nullptr) {
                removeChild(node.get());
            }
        }
        return true;
    }

    // mode 2: into the target, 1: after it, other: before it.
    bool dropSelection(int mode, const ModelIndex& target, ModelSelection selection, ModelSelection* result) override {
        Node* t = nodeAt(target);
        if (t == nullptr) {
            return false;
        }
        std::vector<NodeRef> moved;
        for (const ModelIndex& index : selection.indexes()) {
            if (index.row() == -1) {
                continue;
            }
            if (Node* node = nodeAt(ModelIndex(index.row(), ModelIndex::wholeRow, index.node()))) {
                moved.emplace_back(node);
            }
        }
        std::erase_if(moved, [&moved](const NodeRef& n) {
            return std::any_of(moved.begin(), moved.end(),
                               [&n](const NodeRef& other) { return n->isDescendantOf(other.get()); });
        });
        const bool intoOwn = std::any_of(moved.begin(), moved.end(),
                                         [t](const NodeRef& n) { return n.get() == t || t->isDescendantOf(n.get()); });
        if (moved.empty() || intoOwn) {
            return false;
        }
        for (const NodeRef& node : moved) {
            removeChild(node.get());
        }
        for (const NodeRef& node : moved) {
            if (mode == 2) {
                appendUnder(t, node);
            } else if (mode == 1) {
                TTreeModelNode* parent = t->parent();
                TTreeModelNode* next = parent->child(parent->positionOf(t) + 1);
                if (next != nullptr) {
                    insertBefore(next, node);
                } else {
                    appendUnder(parent, node);
                }
            } else {
                insertBefore(t, node);
            }
        }
        if (result != nullptr) {
            result->clear();
            for (const NodeRef& node : moved) {
                result->addCurrent(indexOf(node.get()));
            }
        }
        return true;
    }

    // Inserts child under node at position (clamped to the end) and announces
    // it and every level of its subtree.
    void attachChild(TTreeModelNode* node, int position, NodeRef child) {
        if (position < 0 || position > node->childCount()) {
            position = node->childCount();
        }
        TTreeModelNode* raw = child.get();
        node->insertChild(position, std::move(child));
        emitRowsInserted(indexOf(node), position, position);
        announceSubtree(raw);
    }
    void addChild(TTreeModelNode* node, NodeRef child) { attachChild(node, node->childCount(), std::move(child)); }
    void appendUnder(TTreeModelNode* node, NodeRef child) {
        TTreeModelNode* parent = node != nullptr ? node : root_.get();
        attachChild(parent, parent->childCount(), std::move(child));
        notifyAllChanged();
    }
    void removeChild(TTreeModelNode* node) {
        TTreeModelNode* parent = node->parent();
        if (parent == nullptr) {
            return;
        }
        NodeRef keep(node);
        const int position = parent->detachChild(node);
        if (position >= 0) {
            emitRowsRemoved(indexOf(parent), position, position);
        }
    }

private:
    void insertBefore(TTreeModelNode* next, const NodeRef& node) {
        TTreeModelNode* parent = next->parent();
        attachChild(parent, parent->positionOf(next), node);
        notifyAllChanged();
    }
    void announceSubtree(TTreeModelNode* node) {
        if (node->childCount() == 0) {
            return;
        }
        emitRowsInserted(indexOf(node), 0, node->childCount() - 1);
        for (const auto& child : node->children()) {
            announceSubtree(child.get());
        }
    }

    NodeRef root_;
    Traits traits_;
};

}  // namespace vorn
