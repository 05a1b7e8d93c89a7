#include "vorn/model/vorn_modelindex.h"

#include <utility>

namespace vorn {

ModelIndex::ModelIndex(std::int32_t row, std::int32_t column, RCObject* node) noexcept
    : row_(row), columnWord_((static_cast<std::uint32_t>(column) & columnMask) | (node != nullptr ? ownsBit : 0)),
      node_(node) {
    retain();
}

ModelIndex::ModelIndex(const ModelIndex& other) noexcept
    : row_(other.row_), columnWord_(other.columnWord_), node_(other.node_) {
    retain();
}

ModelIndex::ModelIndex(ModelIndex&& other) noexcept
    : row_(other.row_), columnWord_(other.columnWord_), node_(std::exchange(other.node_, nullptr)) {
    other.columnWord_ &= columnMask;
}

ModelIndex& ModelIndex::operator=(const ModelIndex& other) noexcept {
    if (this != &other) {
        // Take the new reference first: other's node may be owned only by ours.
        other.retain();
        release();
        row_ = other.row_;
        columnWord_ = other.columnWord_;
        node_ = other.node_;
    }
    return *this;
}

ModelIndex& ModelIndex::operator=(ModelIndex&& other) noexcept {
    if (this != &other) {
        release();
        row_ = other.row_;
        columnWord_ = other.columnWord_;
        node_ = std::exchange(other.node_, nullptr);
        other.columnWord_ &= columnMask;
    }
    return *this;
}

const ModelIndex& ModelIndex::invalid() noexcept {
    static const ModelIndex none;
    return none;
}

void ModelIndex::retain() const noexcept {
    if (ownsReference() && node_ != nullptr) {
        node_->addRef();
    }
}

void ModelIndex::release() noexcept {
    if (ownsReference() && node_ != nullptr) {
        node_->releaseRef();
    }
    node_ = nullptr;
}

bool ModelIndex::sameNode(const ModelIndex& a, const ModelIndex& b) noexcept {
    return a.node_ == b.node_ || (a.holdsNode() && b.holdsNode() && a.node_->equals(*b.node_));
}

bool operator==(const ModelIndex& a, const ModelIndex& b) noexcept {
    return a.row_ == b.row_ && ((a.columnWord_ ^ b.columnWord_) & ModelIndex::columnMask) == 0 &&
           ModelIndex::sameNode(a, b);
}

}  // namespace vorn
