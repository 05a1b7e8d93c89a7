#pragma once

#include <cstdint>
#include <utility>

#include "vorn_rcobject.h"

namespace vorn {

class Model;

// The model's own data of an item (a tree node, for instance), shared by the
// indexes that name it. finalRelease runs before the last reference deletes it;
// equals says whether two nodes name the same item.
class ModelPrivate : public RCObject {};

// One cell of a model: row, 31-bit column and an optional counted node. The
// default index is both the invalid index and the root.
class ModelIndex {
public:
    static constexpr std::uint32_t columnMask = 0x7FFFFFFFu;
    static constexpr std::int32_t wholeRow = 0x7FFFFFFF;
    static constexpr std::uint32_t holdsNodeBit = 0x80000000u;
    static constexpr std::uint32_t notAColumnBit = 0x40000000u;

    ModelIndex() noexcept = default;
    ModelIndex(std::int32_t row, std::int32_t column, ModelPrivate* node = nullptr) noexcept
        : row_(row), columnWord_(static_cast<std::uint32_t>(column) & columnMask), node_(node) {
        if (node_ != nullptr) {
            columnWord_ |= holdsNodeBit;
            node_->addRef();
        }
    }
    ModelIndex(const ModelIndex& other) noexcept
        : row_(other.row_), columnWord_(other.columnWord_), node_(other.node_) {
        if (holdsNode()) {
            node_->addRef();
        }
    }
    ModelIndex(ModelIndex&& other) noexcept
        : row_(other.row_), columnWord_(other.columnWord_), node_(std::exchange(other.node_, nullptr)) {
        other.columnWord_ &= columnMask;
    }
    ~ModelIndex() { release(); }

    ModelIndex& operator=(const ModelIndex& other) noexcept {
        if (this != &other) {
            ModelIndex copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    ModelIndex& operator=(ModelIndex&& other) noexcept {
        if (this != &other) {
            release();
            row_ = other.row_;
            columnWord_ = other.columnWord_;
            node_ = std::exchange(other.node_, nullptr);
            other.columnWord_ &= columnMask;
        }
        return *this;
    }

    std::int32_t row() const noexcept { return row_; }
    // The 31-bit column; wholeRow (0x7FFFFFFF) for a whole row.
    std::int32_t column() const noexcept { return static_cast<std::int32_t>(columnWord_ & columnMask); }
    // The column read as a signed 31-bit number (a whole row reads -1).
    std::int32_t signedColumn() const noexcept {
        return static_cast<std::int32_t>((columnWord_ & columnMask) << 1) >> 1;
    }
    ModelPrivate* node() const noexcept { return node_; }
    bool holdsNode() const noexcept { return (columnWord_ & holdsNodeBit) != 0 && node_ != nullptr; }
    bool isValid() const noexcept { return *this != ModelIndex(); }
    // A column with bit 30 set (the whole row among them) is not a real column.
    bool isRealColumn() const noexcept { return (columnWord_ & notAColumnBit) == 0; }

    void setColumn(std::int32_t column) noexcept {
        columnWord_ = (columnWord_ & holdsNodeBit) | (static_cast<std::uint32_t>(column) & columnMask);
    }
    // Moves the index to another row: without a model only an index without
    // node can change its row; with one the model makes the new index.
    void setRow(std::int32_t row, const Model* model);

    friend bool operator==(const ModelIndex& a, const ModelIndex& b) noexcept {
        return a.row_ == b.row_ && a.column() == b.column() && sameNode(a, b);
    }

    // Nodes match when identical, or when both indexes hold nodes that equal.
    static bool sameNode(const ModelIndex& a, const ModelIndex& b) noexcept {
        return a.node_ == b.node_ || (a.holdsNode() && b.holdsNode() && a.node_->equals(*b.node_));
    }

private:
    void release() noexcept {
        if (holdsNode()) {
            std::exchange(node_, nullptr)->releaseRef();
        }
        node_ = nullptr;
    }

    std::int32_t row_ = -1;
    std::uint32_t columnWord_ = columnMask;
    ModelPrivate* node_ = nullptr;
};

}  // namespace vorn
