#pragma once

#include <cstdint>

#include "vorn/signal/vorn_rcobject.h"

namespace vorn {

class Model;

// The model's own data of an item (a tree node, for instance), shared by the
// indexes that name it: finalRelease runs before the last reference deletes
// it, equals says whether two nodes name the same item.
class ModelPrivate : public RCObject {};

// One cell of an item model: row, column and an optional counted node that
// names the item's parent or internal object. Passed by value everywhere,
// so copies and moves are a few instructions.
class ModelIndex {
public:
    // The invalid index: row -1, column -1, no node.
    ModelIndex() noexcept = default;
    // Holds one reference on node when it is not null.
    ModelIndex(std::int32_t row, std::int32_t column, RCObject* node = nullptr) noexcept;
    ModelIndex(const ModelIndex& other) noexcept;
    // The source keeps its row and column but gives up its node.
    ModelIndex(ModelIndex&& other) noexcept;
    ModelIndex& operator=(const ModelIndex& other) noexcept;
    ModelIndex& operator=(ModelIndex&& other) noexcept;
    ~ModelIndex() { release(); }

    static const ModelIndex& invalid() noexcept;

    // The column word of a whole row (every column); reads as column -1.
    static constexpr std::int32_t wholeRow = 0x7FFFFFFF;

    std::int32_t row() const noexcept { return row_; }
    // The 31-bit column, sign-extended.
    std::int32_t column() const noexcept { return static_cast<std::int32_t>(columnWord_ << 1) >> 1; }
    RCObject* node() const noexcept { return node_; }
    bool ownsReference() const noexcept { return (columnWord_ & ownsBit) != 0; }
    bool isValid() const noexcept { return !(*this == invalid()); }
    // Holds a reference on a node.
    bool holdsNode() const noexcept { return ownsReference() && node_ != nullptr; }
    // A column with bit 30 set (the whole row among them) is not a real column.
    bool isRealColumn() const noexcept { return (columnWord_ & notAColumnBit) == 0; }

    void setColumn(std::int32_t column) noexcept {
        columnWord_ = (columnWord_ & ownsBit) | (static_cast<std::uint32_t>(column) & columnMask);
    }
    // Moves the index to another row: without a model only an index without
    // a node may change its row; with one the model makes the new index.
    void setRow(std::int32_t row, const Model* model);

    // Nodes match when identical, or when both indexes own nodes that equal.
    static bool sameNode(const ModelIndex& a, const ModelIndex& b) noexcept;

    // Equal rows and columns, and the same node, or two owned nodes that
    // call themselves equal.
    friend bool operator==(const ModelIndex& a, const ModelIndex& b) noexcept;

private:
    static constexpr std::uint32_t ownsBit = 0x80000000u;
    static constexpr std::uint32_t columnMask = 0x7FFFFFFFu;
    static constexpr std::uint32_t notAColumnBit = 0x40000000u;

    void release() noexcept;
    void retain() const noexcept;

    std::int32_t row_ = -1;
    std::uint32_t columnWord_ = columnMask;
    RCObject* node_ = nullptr;
};

}  // namespace vorn
