#pragma once

#include <map>
#include <vector>

#include "vorn/model/vorn_randomaccessmodel.h"
#include "vorn/signal/vorn_rcobject.h"
#include "vorn/signal/vorn_rcptr.h"

namespace vorn {

// One row (or one cell) of a standard item model: a value per role and,
// optionally, one item per column.
class StandardModelItem : public RCObject {
public:
    // The role whose value the item's owner attaches.
    static constexpr int ownerRole = 18;

    explicit StandardModelItem(int flags = static_cast<int>(defaultModelFlags)) : flags_(flags) {}
    StandardModelItem(const String& text, int flags = static_cast<int>(defaultModelFlags)) : flags_(flags) {
        setText(text);
    }

    virtual bool setData(int role, const Variant& value);
    virtual const Variant& data(int role) const;

    // Column 0 is the item itself unless it has column items.
    const Variant& data(int role, int column) const;
    bool setData(int role, int column, const Variant& value);
    String text(int role, int column) const { return data(role, column).toString(); }
    void setText(const String& text) { setData(ValueRole::DisplayText, Variant(text)); }
    void setToolTip(const String& text) { setData(ValueRole::ToolTip, Variant(text)); }
    void setDecoration(const Variant& icon) { setData(ValueRole::Decoration, icon); }
    void appendColumnItem(RCPtr<StandardModelItem> item) { columnItems_.push_back(std::move(item)); }
    const Variant& ownerData() const { return data(ownerRole); }
    void setOwnerData(const Variant& value) { setData(ownerRole, value); }

    int flags() const { return flags_; }
    int rowSpan(int column) const;
    int columnSpan(int column) const;
    void setSpans(int rows, int columns) {
        rowSpan_ = rows;
        columnSpan_ = columns;
    }

private:
    const StandardModelItem* cell(int column) const;

    int flags_;
    std::map<int, Variant> values_;
    std::vector<RCPtr<StandardModelItem>> columnItems_;
    int rowSpan_ = 1;
    int columnSpan_ = 1;
};

// Reads and writes the cells of standard items.
struct StandardModelItemTraits : ModelTraits<RCPtr<StandardModelItem>> {
    using Item = RCPtr<StandardModelItem>;
    String text(const Item& item, const ModelIndex& index, int role) const {
        return item ? item->text(role, index.column()) : String();
    }
    Variant value(const Item& item, const ModelIndex& index, int role) const {
        return item ? item->data(role, index.column()) : Variant();
    }
    ModelFlags flags(const Item& item, const ModelIndex&) const {
        return item ? static_cast<ModelFlags>(item->flags()) : 0;
    }
    bool setValue(Item& item, const ModelIndex& index, int role, const Variant& value) const {
        return item && item->setData(role, index.column(), value);
    }
    String getDisplayText(const Item& item, int column, int) const {
        return item ? item->text(ValueRole::DisplayText, column) : String();
    }
};

// The general-purpose list model: rows of standard items under a list of
// column titles.
class StandardItemModel : public DequeModel<RCPtr<StandardModelItem>, StandardModelItemTraits> {
public:
    StandardItemModel() : headerLabels_(1) {}

    void setHeaderLabels(const std::vector<String>& labels);
    String headerLabel(int column) const;
    int headerLabelCount() const { return static_cast<int>(headerLabels_.size()); }

    int columnCount(const ModelIndex& parent) const override;
    String columnHeaderText(int column, const ModelIndex& parent) const override;
    int rowSpan(const ModelIndex& index) const override;
    int columnSpan(const ModelIndex& index) const override;

    // Unlike the other list models, an empty one clears without a signal.
    void clear() override {
        if (isItemRow(0)) {
            RandomAccessModel::clear();
        }
    }

private:
    std::vector<String> headerLabels_;
};

}  // namespace vorn
