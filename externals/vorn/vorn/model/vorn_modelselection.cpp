#include "vorn/model/vorn_modelselection.h"

#include <cstdint>

#include <algorithm>

#include "vorn/model/vorn_model.h"
#include "vorn/model/vorn_modelselectionreader.h"

namespace vorn {

ModelSelection::ModelSelection(const ModelIndex& index) {
    addCurrent(index);
}

ModelSelection::ModelSelection(const ModelIndex& anchor, const ModelIndex& current) {
    addRange(anchor, current);
}

ModelSelection::ModelSelection(const ModelIndex& anchor, const ModelIndex& current, const Model* model) {
    addRange(anchor, current, model);
}

ModelSelection::~ModelSelection() {
    anchor_ = ModelIndex();
    current_ = ModelIndex();
    while (!indexes_.empty()) {
        indexes_.pop_back();
    }
}

void ModelSelection::swap(ModelSelection& other) noexcept {
    indexes_.swap(other.indexes_);
    std::swap(anchor_, other.anchor_);
    std::swap(current_, other.current_);
}

ModelIndex ModelSelection::at(int i) const {
    return i >= 0 && i < count() ? indexes_[static_cast<std::size_t>(i)] : ModelIndex();
}

bool ModelSelection::matches(const ModelIndex& listed, const ModelIndex& index) {
    const bool rows = listed.row() == index.row() || listed.row() == -1 || index.row() == -1;
    const bool columns = listed.column() == index.column() || listed.column() == -1 || index.column() == -1;
    return rows && columns && ModelIndex::sameNode(listed, index);
}

bool ModelSelection::contains(const ModelIndex& index) const {
    return std::any_of(indexes_.begin(), indexes_.end(),
                       [&index](const ModelIndex& listed) { return matches(listed, index); });
}

std::vector<int> ModelSelection::rows() const {
    std::vector<int> result;
    uniqueRows(result);
    return result;
}

void ModelSelection::uniqueRows(std::vector<int>& out) const {
    out.clear();
    for (const ModelIndex& index : indexes_) {
        if (index.row() >= 0) {
            out.push_back(index.row());
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::vector<int> ModelSelection::rowsInOrder() const {
    std::vector<int> result;
    for (const ModelIndex& index : indexes_) {
        if (index.row() >= 0 && (result.empty() || result.back() != index.row())) {
            result.push_back(index.row());
        }
    }
    return result;
}

bool ModelSelection::isStale(const Model& model, const ModelIndex& index) {
    return index.row() >= model.rowCount(model.parent(index)) || (model.flags(index) & ModelFlag::Enabled) == 0;
}

bool ModelSelection::hasStale(const Model& model) const {
    return std::any_of(indexes_.begin(), indexes_.end(),
                       [&model](const ModelIndex& index) { return isStale(model, index); });
}

bool ModelSelection::add(const ModelIndex& index) {
    if (!index.isValid() || contains(index)) {
        return false;
    }
    indexes_.push_back(index);
    return true;
}

bool ModelSelection::addCurrent(const ModelIndex& index) {
    anchor_ = index;
    current_ = index;
    return add(index);
}

void ModelSelection::addAll(const ModelSelection& other) {
    for (const ModelIndex& index : other.indexes_) {
        addCurrent(index);
    }
}

bool ModelSelection::remove(const ModelIndex& index) {
    const auto it = std::find(indexes_.begin(), indexes_.end(), index);
    if (it == indexes_.end()) {
        return false;
    }
    indexes_.erase(it);
    return true;
}

void ModelSelection::toggle(const ModelIndex& index) {
    if (contains(index)) {
        remove(index);
    } else {
        indexes_.push_back(index);
    }
}

template <class Visit>
void ModelSelection::spanRange(const ModelIndex& anchor, const ModelIndex& current, const Model* model, Visit visit) {
    const int firstRow = std::min(anchor.row(), current.row());
    const int lastRow = std::max(anchor.row(), current.row());
    const int firstColumn = std::min(anchor.column(), current.column());
    const int lastColumn = std::max(anchor.column(), current.column());
    // Counters are 64-bit so a range ending at the largest row or column
    // does not overflow when the loop steps past it.
    auto make = [model](std::int64_t row64, std::int64_t column64) {
        const int row = static_cast<int>(row64);
        const int column = static_cast<int>(column64);
        return model != nullptr ? model->index(row, column, ModelIndex()) : ModelIndex(row, column);
    };
    if (firstRow == -1) {
        if (firstColumn == -1) {
            visit(make(-1, -1));
            return;
        }
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            visit(make(-1, column));
        }
        return;
    }
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        if (firstColumn == -1) {
            visit(make(row, -1));
            continue;
        }
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            visit(make(row, column));
        }
    }
}

bool ModelSelection::addRange(const ModelIndex& anchor, const ModelIndex& current) {
    return addRange(anchor, current, nullptr);
}

bool ModelSelection::addRange(const ModelIndex& anchor, const ModelIndex& current, const Model* model) {
    bool added = false;
    spanRange(anchor, current, model, [&](const ModelIndex& index) { added |= add(index); });
    setAnchorAndCurrent(anchor, current);
    return added;
}

bool ModelSelection::removeRange(const ModelIndex& anchor, const ModelIndex& current, const Model* model) {
    bool removed = false;
    spanRange(anchor, current, model, [&](const ModelIndex& index) { removed |= remove(index); });
    return removed;
}

void ModelSelection::setAnchorAndCurrent(const ModelIndex& anchor, const ModelIndex& current) {
    anchor_ = anchor;
    current_ = current;
}

void ModelSelection::clear() {
    indexes_.clear();
    anchor_ = ModelIndex();
    current_ = ModelIndex();
}

void ModelSelection::removeRow(int row) {
    std::erase_if(indexes_, [row](const ModelIndex& index) { return index.row() == row; });
}

void ModelSelection::removeWholeRows() {
    std::erase_if(indexes_, [](const ModelIndex& index) { return index.column() == -1; });
}

void ModelSelection::setWholeRows() {
    anchor_.setColumn(ModelIndex::wholeRow);
    current_.setColumn(ModelIndex::wholeRow);
    for (ModelIndex& index : indexes_) {
        index.setColumn(ModelIndex::wholeRow);
    }
}

void ModelSelection::setWholeColumns() {
    for (ModelIndex& index : indexes_) {
        index.setRow(-1, nullptr);
    }
    anchor_ = ModelIndex(-1, anchor_.column(), anchor_.node());
    current_ = ModelIndex(-1, current_.column(), current_.node());
}

void ModelSelection::toRowSelection() {
    removeRow(-1);
    setWholeRows();
}

void ModelSelection::toColumnSelection() {
    removeWholeRows();
    setWholeColumns();
}

bool ModelSelection::removeStale(const Model& model) {
    const std::size_t before = indexes_.size();
    std::erase_if(indexes_, [&model](const ModelIndex& index) { return isStale(model, index); });
    return indexes_.size() != before;
}

bool ModelSelection::moveBy(const Model& model, int columnOffset, int rowOffset) {
    ModelSelection moved;
    for (ModelIndex index : indexes_) {
        if (!model.moveIndex(index, columnOffset, rowOffset)) {
            return false;
        }
        moved.addCurrent(index);
    }
    ModelIndex anchor = anchor_;
    ModelIndex current = current_;
    model.moveIndex(anchor, columnOffset, rowOffset);
    model.moveIndex(current, columnOffset, rowOffset);
    indexes_ = std::move(moved.indexes_);
    anchor_ = std::move(anchor);
    current_ = std::move(current);
    return true;
}

namespace {

// "[[row,column],...]" from the top-level ancestor down to the index.
void appendPath(std::string& out, const ModelIndex& index, const Model* model) {
    std::vector<ModelIndex> chain{index};
    if (model != nullptr) {
        for (ModelIndex p = model->parent(index); p.isValid(); p = model->parent(p)) {
            chain.push_back(p);
        }
    }
    out += '[';
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) {
            out += ',';
        }
        out += '[' + std::to_string(it->row()) + ',' + std::to_string(it->column()) + ']';
    }
    out += ']';
}

}  // namespace

std::string ModelSelection::toText(const Model* model) const {
    std::string out = "{";
    if (hasRange()) {
        out += "\"range\":[";
        appendPath(out, anchor_, model);
        out += ',';
        appendPath(out, current_, model);
        out += ']';
    }
    if (!indexes_.empty()) {
        if (hasRange()) {
            out += ',';
        }
        out += "\"indices\":[";
        for (std::size_t i = 0; i < indexes_.size(); ++i) {
            if (i != 0) {
                out += ',';
            }
            appendPath(out, indexes_[i], model);
        }
        out += ']';
    }
    out += '}';
    return out;
}

ModelSelectionParseResult ModelSelection::fromText(std::string_view text, const Model* model) {
    return ModelSelectionReader(text, model).read(*this);
}

}  // namespace vorn
