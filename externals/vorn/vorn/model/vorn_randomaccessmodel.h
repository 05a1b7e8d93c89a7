#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_stringcompare.h"
#include "vorn/model/vorn_model.h"
#include "vorn/model/vorn_modelrowsort.h"
#include "vorn/model/vorn_modelsortpolicy.h"
#include "vorn/model/vorn_modeltraits.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// A flat list model over a container of items: row r is item r.
template <class Item, class Container>
class RandomAccessModelBase : public Model {
public:
    using ItemType = Item;

    int rowCount(const ModelIndex&) const override { return static_cast<int>(items_.size()); }
    bool isValid(const ModelIndex& index) const override { return isItemRow(index.row()); }

    bool removeRow(int row, const ModelIndex&) override {
        if (!isItemRow(row)) {
            return false;
        }
        removeAt(row);
        notifyAllChanged();
        return true;
    }

    bool removeSelection(const ModelSelection& selection) override {
        if (selection.count() == 1) {
            removeRow(selection.at(0).row(), ModelIndex());
        } else if (!selection.isEmpty()) {
            const std::vector<int> rows = selection.rows();
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                if (isItemRow(*it)) {
                    removeAt(*it);
                }
            }
            notifyAllChanged();
        }
        return true;
    }

    // Moves the selected rows one step up (direction < 0) or down, all or nothing.
    bool moveSelection(const ModelSelection& selection, int direction) override {
        if (selection.isEmpty()) {
            return false;
        }
        const std::vector<int> rows = selection.rows();
        if (direction < 0) {
            if (rows.front() == 0) {
                return false;
            }
            for (int row : rows) {
                std::swap(at(row), at(row - 1));
            }
        } else {
            if (rows.back() >= rowCount(ModelIndex()) - 1) {
                return false;
            }
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                std::swap(at(*it), at(*it + 1));
            }
        }
        notifyAllChanged();
        return true;
    }

    virtual void clear() {
        const std::size_t n = items_.size();
        items_.clear();
        if (n > 0) {
            emitRowsRemoved(ModelIndex(), 0, narrow_cast<int>(n - 1));
        }
        notifyAllChanged();
    }

    // Removes one row; the caller checks the range and notifies.
    virtual void removeAt(int row) {
        items_.erase(items_.begin() + row);
        emitRowsRemoved(ModelIndex(), row, row);
    }

    // Moves the selected rows, in order, in front of target (negative: the
    // end); answers the new row of the block's first row.
    virtual int moveRows(const ModelSelection& selection, int target) {
        if (selection.isEmpty()) {
            return -1;
        }
        if (target < 0) {
            target = rowCount(ModelIndex());
        }
        const std::vector<int> rows = selection.rows();
        int count = 0;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            int b = *it;
            if (target < b) {
                b += count;
            }
            if (b < target) {
                --target;
            }
            rotateTo(b, target);
            if (target < b) {
                ++count;
            }
        }
        notifyAllChanged();
        // The block's first row is the last one placed, at the final target.
        return target;
    }

    void append(Item item) {
        const int n = rowCount(ModelIndex());
        items_.push_back(std::move(item));
        emitRowsInserted(ModelIndex(), n, n);
        notifyAllChanged();
    }

    // When set, editing the row after the last appends a copy of it first.
    void setNewItemTemplate(std::unique_ptr<Item> item) { newItem_ = std::move(item); }

    Container& items() { return items_; }
    const Container& items() const { return items_; }
    Item& at(int row) { return items_[static_cast<std::size_t>(row)]; }
    const Item& at(int row) const { return items_[static_cast<std::size_t>(row)]; }
    bool isItemRow(int row) const { return row >= 0 && static_cast<std::size_t>(row) < items_.size(); }

protected:
    // Appends the new-item template for an edit of the row after the last.
    bool appendFromTemplate(int row) {
        if (newItem_ == nullptr || row != rowCount(ModelIndex())) {
            return false;
        }
        append(*newItem_);
        return true;
    }

private:
    void rotateTo(int from, int to) {
        auto base = items_.begin();
        if (from < to) {
            std::rotate(base + from, base + from + 1, base + to + 1);
        } else if (to < from) {
            std::rotate(base + to, base + from, base + from + 1);
        }
    }

    Container items_;
    std::unique_ptr<Item> newItem_;
};

// Answers texts, values, colours, flags and headers from a traits object,
// reading the item the base designates for a row.
template <class Base, class Traits>
class ModelAddTraits : public Base {
public:
    Traits& traits() { return traits_; }
    const Traits& traits() const { return traits_; }

    int columnCount(const ModelIndex&) const override { return traits_.columnCount(); }

    String text(const ModelIndex& index, int role) const override {
        return Base::isItemRow(index.row()) ? traits_.text(Base::at(index.row()), index, role) : String();
    }

    Variant data(const ModelIndex& index, int role) const override {
        if (index.row() < 0) {
            return traits_.headerValue(index.column(), role);
        }
        return Base::isItemRow(index.row()) ? traits_.value(Base::at(index.row()), index, role) : Variant();
    }

    Variant itemData(const ModelIndex& index, int role) const override {
        return Base::isItemRow(index.row()) ? traits_.value(Base::at(index.row()), ModelIndex(0, index.column()), role)
                                            : Variant();
    }

    bool setData(const ModelIndex& index, int role, const Variant& value) override {
        if (Base::isItemRow(index.row())) {
            GuardedPtr<Model> self(this);
            if (traits_.setValue(Base::at(index.row()), index, role, value)) {
                if (self) {
                    this->notifyChanged(ModelSelection(index));
                }
                return true;
            }
            if (!self) {
                return false;
            }
        }
        return Base::appendFromTemplate(index.row()) && setData(index, role, value);
    }

    void setText(const ModelIndex& index, int, const String&) override {
        if (Base::isItemRow(index.row())) {
            this->notifyAllChanged();
        }
    }

    ModelFlags flags(const ModelIndex& index) const override {
        return Base::isItemRow(index.row()) ? traits_.flags(Base::at(index.row()), index) : 0;
    }

    bool colour(const ModelIndex& index, int role, Colour& out) const override {
        return Base::isItemRow(index.row()) && traits_.colour(Base::at(index.row()), index, role, out);
    }

    String columnHeaderText(int column, const ModelIndex&) const override { return traits_.columnHeaderText(column); }

    Variant columnHeaderData(const ModelIndex& index, int role) const override {
        if (role == ValueRole::DisplayText) {
            return Variant(columnHeaderText(index.column(), ModelIndex()));
        }
        return index.isRealColumn() ? traits_.headerData(index.column(), role) : Variant();
    }

    String rowHeaderText(int, const ModelIndex&) const override { return String(); }
    int rowSpan(const ModelIndex&) const override { return 1; }
    int columnSpan(const ModelIndex&) const override { return 1; }
    bool insertRow(int, const ModelIndex&) override { return false; }

    ModelIndex findText(const String& text, int role, bool caseSensitive) const override {
        const int n = Base::rowCount(ModelIndex());
        for (int r = 0; r < n; ++r) {
            const String t = traits_.text(Base::at(r), ModelIndex(r, 0), role);
            if (caseSensitive ? t == text : compareNoCase(t, text) == 0) {
                return ModelIndex(r, 0);
            }
        }
        return ModelIndex();
    }

private:
    Traits traits_;
};

// A random-access list model that also orders rows for a sorting proxy: by
// the display text of one column, without regard to case, stably. Each row's
// text is built once.
template <class Item, class Container, class Traits>
class RandomAccessModel : public ModelAddTraits<RandomAccessModelBase<Item, Container>, Traits>,
                          public ModelSortPolicy {
public:
    void sort(const Model* model, BlockIndexList& order, int column, ModelSortMode mode) const override {
        if ((mode != ModelSortMode::Ascending && mode != ModelSortMode::Descending) || order.size() < 2) {
            return;
        }
        std::vector<std::int32_t> rows;
        order.copyTo(rows);
        std::vector<String> texts;
        texts.reserve(rows.size());
        for (std::int32_t row : rows) {
            texts.push_back(textOf(model->mapToModel(ModelIndex(row, column), this).row(), column));
        }
        const bool ascending = mode == ModelSortMode::Ascending;
        stableSortRowsByText(rows, texts, [ascending](std::u16string_view a, std::u16string_view b) {
            const int c = compareNoCase(a, b);
            return ascending ? c < 0 : c > 0;
        });
        order.assign(rows);
    }

private:
    // The text of the item at row of this model, empty for no item.
    String textOf(int row, int column) const {
        return this->isItemRow(row) ? this->traits().getDisplayText(this->at(row), column, ValueRole::DisplayText)
                                    : String();
    }
};

template <class Item, class Traits>
using DequeModel = RandomAccessModel<Item, std::deque<Item>, Traits>;
template <class Item, class Traits>
using VectorModel = RandomAccessModel<Item, std::vector<Item>, Traits>;

}  // namespace vorn
