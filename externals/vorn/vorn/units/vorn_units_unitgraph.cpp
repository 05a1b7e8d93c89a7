#include "vorn/units/vorn_units_unitgraph.h"

#include <limits>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/units/vorn_units_unitquantity.h"

namespace vorn::units {

UnitGraph::UnitGraph(const UnitQuantity& quantity) : quantity_(quantity), nodes_(quantity.units.size()) {
    // Unlike rootUnit, the graph takes the first identity unit whatever its
    // source.
    for (std::size_t i = 0; i < nodes_.size() && root_ == nullptr; ++i) {
        const Unit& unit = quantity.units[i];
        if (unit.m == 1.0 && unit.c == 0.0 && unit.rel.isEmpty()) {
            root_ = &nodes_[i];
        }
    }
    if (root_ == nullptr) {
        throw Exception(tr("UnitGraph: Root (identity scaled) unit not defined for quantity '%1' (\"%2\")")
                            .arg(quantity.id)
                            .arg(quantity.displayName()));
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        const Unit& unit = quantity.units[i];
        node.unit = &unit;
        if (unit.rel.isEmpty()) {
            if (&node == root_) {
                node.parent = root_;
            } else {
                addChild(*root_, node);
            }
            continue;
        }
        const UnitID relative(unit.rel, unit.id.quantity());
        Node* parent = nullptr;
        for (std::size_t j = 0; j < nodes_.size() && parent == nullptr; ++j) {
            if (quantity.units[j].id == relative) {
                parent = &nodes_[j];
            }
        }
        if (parent == nullptr) {
            throw Exception(tr("UnitGraph: Relative unit '%0' not found for quantity '%1' (\"%2\")")
                                .arg(relative.toString())
                                .arg(quantity.id)
                                .arg(quantity.displayName()));
        }
        addChild(*parent, node);
    }
}

void UnitGraph::addChild(Node& parent, Node& child) {
    child.parent = &parent;
    child.nextSibling = parent.firstChild;
    parent.firstChild = &child;
}

UnitGraph::Node* UnitGraph::nodeOf(const Unit& unit) {
    for (Node& node : nodes_) {
        if (node.unit == &unit) {
            return &node;
        }
    }
    return nullptr;
}

bool UnitGraph::convert(const Unit& from, const Unit& to, LinearConversion& out) {
    Node* fromNode = nodeOf(from);
    Node* toNode = nodeOf(to);
    if (fromNode == nullptr || toNode == nullptr) {
        return false;
    }
    out = LinearConversion{};
    computeDistances(*fromNode, *toNode);
    pathConversion(*fromNode, *toNode, out);
    return true;
}

// Distances from the to-node, not expanded past the from-node. Relaxing in
// any order reaches the same fixed point, so an explicit stack stands in for
// recursion that deep chains of user units could overflow.
void UnitGraph::computeDistances(Node& from, Node& to) {
    for (Node& node : nodes_) {
        node.distance = std::numeric_limits<std::uint32_t>::max();
    }
    to.distance = 0;
    std::vector<Node*> pending{&to};
    const auto relax = [&pending](Node* node, std::uint32_t distance) {
        if (node != nullptr && node->distance > distance) {
            node->distance = distance;
            pending.push_back(node);
        }
    };
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (node == &from) {
            continue;
        }
        const std::uint32_t next = node->distance + 1;
        relax(node->parent, next);
        for (Node* child = node->firstChild; child != nullptr; child = child->nextSibling) {
            relax(child, next);
        }
    }
}

void UnitGraph::pathConversion(Node& from, Node& to, LinearConversion& out) {
    std::size_t budget = nodes_.size() + 1;
    Node* current = &from;
    while (current != &to) {
        Node* next = current->parent != nullptr ? current->parent : current->firstChild;
        for (Node* child = current->firstChild; child != nullptr; child = child->nextSibling) {
            if (child->distance < next->distance) {
                next = child;
            }
        }
        if (next == current->parent) {
            out = current->unit->fromRelative().inverse().after(out);
        } else {
            out = next->unit->fromRelative().after(out);
        }
        current = next;
        if (budget == 0) {
            throw Exception(tr("UnitGraph::pathConversion: Infinite loop detected converting %0 to %1")
                                .arg(from.unit->id.toString())
                                .arg(to.unit->id.toString()));
        }
        --budget;
    }
}

}  // namespace vorn::units
