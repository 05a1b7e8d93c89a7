#pragma once

#include <cstdint>

#include "vorn_rcobject.h"

namespace vorn {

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

    std::int32_t row() const noexcept { return row_; }
    // The 31-bit column, sign-extended.
    std::int32_t column() const noexcept {
        return static_cast<std::int32_t>(columnWord_ << 1) >> 1;
    }
    RCObject* node() const noexcept { return node_; }
    bool ownsReference() const noexcept { return (columnWord_ & ownsBit) != 0; }
    bool isValid() const noexcept { return !(*this == invalid()); }

    // Equal rows and columns, and the same node, or two owned nodes that
    // call themselves equal.
    friend bool operator==(const ModelIndex& a, const ModelIndex& b) noexcept;

private:
    static constexpr std::uint32_t ownsBit = 0x80000000u;
    static constexpr std::uint32_t columnMask = 0x7FFFFFFFu;

    void release() noexcept;
    void retain() const noexcept;

    std::int32_t row_ = -1;
    std::uint32_t columnWord_ = columnMask;
    RCObject* node_ = nullptr;
};

}  // namespace vorn
