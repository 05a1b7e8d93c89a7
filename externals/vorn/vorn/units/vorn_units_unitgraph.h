#pragma once

#include <cstdint>
#include <vector>

#include "vorn/units/vorn_units_linearconversion.h"

namespace vorn::units {

class Unit;
class UnitQuantity;

// The tree of a quantity's units, each under its relative unit (or under
// the root unit when it has none). Built for one conversion and thrown
// away; the quantity must outlive it.
class UnitGraph {
public:
    // Raises on a quantity without a root unit and on a relative unit that
    // names no unit of the quantity.
    explicit UnitGraph(const UnitQuantity& quantity);

    // from and to are units of the graph's quantity; false when either has
    // no node. Raises when the walk runs in circles.
    bool convert(const Unit& from, const Unit& to, LinearConversion& out);

private:
    struct Node {
        Node* parent = nullptr;
        Node* firstChild = nullptr;
        Node* nextSibling = nullptr;
        const Unit* unit = nullptr;
        std::uint32_t distance = 0;
    };

    Node* nodeOf(const Unit& unit);
    void addChild(Node& parent, Node& child);
    void computeDistances(Node& from, Node& to);
    void pathConversion(Node& from, Node& to, LinearConversion& out);

    const UnitQuantity& quantity_;
    Node* root_ = nullptr;
    std::vector<Node> nodes_;
};

}  // namespace vorn::units
