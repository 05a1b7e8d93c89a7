#include "vorn/model/vorn_standarditemmodel.h"

namespace vorn {

namespace {
const Variant& emptyVariant() {
    static const Variant empty;
    return empty;
}
}  // namespace

bool StandardModelItem::setData(int role, const Variant& value) {
    values_[role] = value;
    return true;
}

const Variant& StandardModelItem::data(int role) const {
    const auto it = values_.find(role);
    return it != values_.end() ? it->second : emptyVariant();
}

const StandardModelItem* StandardModelItem::cell(int column) const {
    if (columnItems_.empty()) {
        return column == 0 ? this : nullptr;
    }
    return column >= 0 && static_cast<std::size_t>(column) < columnItems_.size()
               ? columnItems_[static_cast<std::size_t>(column)].get()
               : nullptr;
}

const Variant& StandardModelItem::data(int role, int column) const {
    const StandardModelItem* c = cell(column);
    return c != nullptr ? c->data(role) : emptyVariant();
}

bool StandardModelItem::setData(int role, int column, const Variant& value) {
    auto* c = const_cast<StandardModelItem*>(cell(column));
    return c != nullptr && c->setData(role, value);
}

int StandardModelItem::rowSpan(int column) const {
    if (columnItems_.empty()) {
        return rowSpan_;
    }
    const StandardModelItem* c = cell(column);
    return c != nullptr ? c->rowSpan_ : 1;
}

int StandardModelItem::columnSpan(int column) const {
    const StandardModelItem* c = cell(column);
    return c != nullptr ? c->columnSpan_ : 1;
}

void StandardItemModel::setHeaderLabels(const std::vector<String>& labels) {
    headerLabels_ = labels;
    notifyAllChanged();
}

String StandardItemModel::headerLabel(int column) const {
    return column >= 0 && column < headerLabelCount() ? headerLabels_[static_cast<std::size_t>(column)] : String();
}

int StandardItemModel::columnCount(const ModelIndex&) const {
    return headerLabelCount();
}

String StandardItemModel::columnHeaderText(int column, const ModelIndex&) const {
    return headerLabel(column);
}

int StandardItemModel::rowSpan(const ModelIndex& index) const {
    return isItemRow(index.row()) && at(index.row()) ? at(index.row())->rowSpan(index.column()) : 1;
}

int StandardItemModel::columnSpan(const ModelIndex& index) const {
    return isItemRow(index.row()) && at(index.row()) ? at(index.row())->columnSpan(index.column()) : 1;
}

}  // namespace vorn
