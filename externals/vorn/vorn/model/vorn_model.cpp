#include "vorn/model/vorn_model.h"

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_stringcompare.h"
#include "vorn/model/vorn_modelrowsort.h"

namespace vorn {

namespace {

const ModelSelection& emptySelection() {
    static const ModelSelection empty;
    return empty;
}

template <class Signal>
Signal copyConnections(const Signal& other) {
    Signal copy(other);
    copy.detachCopy();
    return copy;
}

// Translates every entry with map, dropping those that end invalid.
template <class Map>
ModelSelection mapEntries(const ModelSelection& selection, Map map) {
    ModelSelection result;
    for (const ModelIndex& index : selection.indexes()) {
        ModelIndex mapped = map(index);
        if (mapped.isValid()) {
            result.addCurrent(mapped);
        }
    }
    return result;
}

}  // namespace

void ModelIndex::setRow(std::int32_t row, const Model* model) {
    if (row == row_) {
        return;
    }
    if (model == nullptr) {
        if (holdsNode()) {
            throw Exception("ModelIndex::setRow suspicious state");
        }
        row_ = row;
        return;
    }
    *this = model->index(row, column(), model->parent(*this));
}

Model::Model(const Model& other)
    : RefCountedGuardedObject(other), changed_(copyConnections(other.changed_)),
      rowsInserted_(copyConnections(other.rowsInserted_)), rowsRemoved_(copyConnections(other.rowsRemoved_)),
      columnsInserted_(copyConnections(other.columnsInserted_)),
      columnsRemoved_(copyConnections(other.columnsRemoved_)), aboutToReset_(copyConnections(other.aboutToReset_)),
      reset_(copyConnections(other.reset_)), sourceChanged_(copyConnections(other.sourceChanged_)),
      nesting_(other.nesting_) {}

String Model::text(const ModelIndex& index, int role) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->text(mapToSource(index), role) : String();
}

Variant Model::data(const ModelIndex& index, int role) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->data(mapToSource(index), role) : Variant();
}

bool Model::setData(const ModelIndex& index, int role, const Variant& value) {
    Model* d = delegateFor(index);
    return d != nullptr && d->setData(mapToSource(index), role, value);
}

Variant Model::columnHeaderData(const ModelIndex& index, int role) const {
    if (Model* d = delegateFor(index)) {
        ModelIndex source = mapToSource(index);
        source.setRow(index.row(), d);
        return d->columnHeaderData(source, role);
    }
    return role == ValueRole::DisplayText ? Variant(columnHeaderText(index.column(), ModelIndex())) : Variant();
}

bool Model::setColumnHeaderData(const ModelIndex& index, int role, const Variant& value) {
    if (Model* d = delegateFor(index)) {
        ModelIndex source = mapToSource(index);
        source.setRow(index.row(), d);
        return d->setData(source, role, value);
    }
    return false;
}

Variant Model::rowHeaderData(const ModelIndex& index, int role) const {
    if (Model* d = delegateFor(index)) {
        ModelIndex source = mapToSource(index);
        source.setColumn(index.column());
        return d->rowHeaderData(source, role);
    }
    return role == ValueRole::DisplayText ? Variant(rowHeaderText(index.row(), ModelIndex())) : Variant();
}

bool Model::setRowHeaderData(const ModelIndex& index, int role, const Variant& value) {
    if (Model* d = delegateFor(index)) {
        ModelIndex source = mapToSource(index);
        source.setColumn(index.column());
        return d->setData(source, role, value);
    }
    return false;
}

void Model::setText(const ModelIndex& index, int role, const String& text) {
    if (Model* d = delegateFor(index)) {
        d->setText(mapToSource(index), role, text);
    }
}

ModelIndex Model::findText(const String& text, int role, bool caseSensitive) const {
    if (Model* d = delegateFor(ModelIndex())) {
        return d->findText(text, role, caseSensitive);
    }
    const int n = rowCount(ModelIndex());
    for (int r = 0; r < n; ++r) {
        ModelIndex idx = index(r, 0, ModelIndex());
        const String t = this->text(idx, role);
        if (caseSensitive ? t == text : compareNoCase(t, text) == 0) {
            return idx;
        }
    }
    return ModelIndex();
}

int Model::rowCount(const ModelIndex& parent) const {
    Model* d = delegateFor(parent);
    return d != nullptr ? d->rowCount(mapToSource(parent)) : 0;
}

String Model::rowHeaderText(int row, const ModelIndex& parent) const {
    Model* d = delegateFor(parent);
    return d != nullptr ? d->rowHeaderText(row, mapToSource(parent)) : String();
}

int Model::columnCount(const ModelIndex& parent) const {
    Model* d = delegateFor(parent);
    return d != nullptr ? d->columnCount(mapToSource(parent)) : 1;
}

String Model::columnHeaderText(int column, const ModelIndex& parent) const {
    Model* d = delegateFor(parent);
    return d != nullptr ? d->columnHeaderText(column, mapToSource(parent)) : String();
}

ModelFlags Model::flags(const ModelIndex& index) const {
    if (Model* d = delegateFor(index)) {
        const ModelIndex source = mapToSource(index);
        return source.isValid() ? d->flags(source) : 0;
    }
    return defaultModelFlags;
}

Variant Model::itemData(const ModelIndex& index, int role) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->itemData(mapToSource(index), role) : Variant();
}

bool Model::colour(const ModelIndex& index, int role, Colour& out) const {
    Model* d = delegateFor(index);
    return d != nullptr && d->colour(mapToSource(index), role, out);
}

bool Model::hasChildren(const ModelIndex& index) const {
    Model* d = delegateFor(index);
    return d != nullptr && d->hasChildren(mapToSource(index));
}

bool Model::canHaveChildren(const ModelIndex& index) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->canHaveChildren(mapToSource(index)) : hasChildren(index);
}

int Model::rowSpan(const ModelIndex& index) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->rowSpan(mapToSource(index)) : 1;
}

int Model::columnSpan(const ModelIndex& index) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->columnSpan(mapToSource(index)) : 1;
}

ModelIndex Model::index(int row, int column, const ModelIndex&) const {
    return ModelIndex(row, column);
}

ModelIndex Model::parent(const ModelIndex& index) const {
    Model* d = delegateFor(index);
    return d != nullptr ? d->parent(mapToSource(index)) : ModelIndex();
}

void Model::notifyAllChanged() {
    notifyChanged(emptySelection());
}

void Model::notifyChanged(const ModelSelection& selection) {
    if (nesting_ >= maxNestedNotifications) {
        return;
    }
    struct Nesting {
        std::uint64_t& count;
        explicit Nesting(std::uint64_t& c) : count(c) { ++count; }
        ~Nesting() { --count; }
    } nesting(nesting_);
    changed_.emit(selection, this);
}

bool Model::insertRow(int, const ModelIndex&) {
    return false;
}

bool Model::removeRow(int, const ModelIndex&) {
    return false;
}

bool Model::isExpanded(const ModelIndex& index) const {
    if (Model* d = delegateFor(index)) {
        const ModelIndex source = mapToSource(index);
        if (source.isValid()) {
            return d->isExpanded(source);
        }
    }
    return !index.isValid();
}

void Model::setExpanded(const ModelIndex& index, bool expanded) {
    if (Model* d = delegateFor(index)) {
        const ModelIndex source = mapToSource(index);
        if (source.isValid()) {
            d->setExpanded(source, expanded);
        }
    }
}

void Model::selectionChanged(const ModelSelection& selection) {
    if (Model* d = delegateFor(ModelIndex())) {
        d->selectionChanged(selectionToSource(selection));
    }
}

bool Model::removeSelection(const ModelSelection& selection) {
    if (Model* d = delegateFor(ModelIndex())) {
        const ModelSelection source = selectionToSource(selection);
        return !source.isEmpty() && d->removeSelection(source);
    }
    return false;
}

bool Model::moveSelection(const ModelSelection& selection, int direction) {
    if (Model* d = delegateFor(ModelIndex())) {
        const ModelSelection source = selectionToSource(selection);
        return !source.isEmpty() && d->moveSelection(source, direction);
    }
    return false;
}

bool Model::dropSelection(int mode, const ModelIndex& target, ModelSelection selection, ModelSelection* result) {
    Model* d = delegateFor(target);
    if (d == nullptr) {
        return false;
    }
    const ModelIndex t = mapToSource(target);
    ModelSelection s = selectionToSource(selection);
    if (s.isEmpty() || !t.isValid()) {
        return false;
    }
    const bool dropped = d->dropSelection(mode, t, s, result);
    if (dropped && result != nullptr) {
        *result = selectionFromSource(*result);
    }
    return dropped;
}

int Model::compare(const ModelIndex& a, const ModelIndex& b) const {
    if (Model* d = delegateFor(a)) {
        return d->compare(mapToSource(a), mapToSource(b));
    }
    const Variant va = data(a, ValueRole::SortValue);
    if (!holdsSortValue(va)) {
        return compareNoCase(text(a, ValueRole::DisplayText), text(b, ValueRole::DisplayText));
    }
    return Variant::compare(va, data(b, ValueRole::SortValue));
}

bool Model::isValid(const ModelIndex& index) const {
    const ModelIndex p = parent(index);
    return index.row() >= 0 && index.row() < rowCount(p) && index.isRealColumn() && index.column() < columnCount(p);
}

bool Model::isExpandedInView(const ModelIndex& index) const {
    Model* d = delegateFor(index);
    return d != nullptr && d->isExpandedInView(mapToSource(index));
}

Model* Model::rootModel() {
    Model* d = delegateFor(ModelIndex());
    return d != nullptr ? d->rootModel() : this;
}

Model* Model::delegateFor(const ModelIndex&) const {
    return nullptr;
}

ModelIndex Model::mapToSource(const ModelIndex& index) const {
    return index;
}

ModelIndex Model::mapFromSource(const ModelIndex& index) const {
    return index;
}

ModelIndex Model::mapToRoot(const ModelIndex& index) const {
    if (Model* d = delegateFor(index)) {
        ModelIndex t = mapToSource(index);
        return t.isValid() ? d->mapToRoot(t) : t;
    }
    return index;
}

ModelIndex Model::mapFromRoot(const ModelIndex& index) const {
    if (Model* d = delegateFor(index)) {
        return mapFromSource(d->mapFromRoot(index));
    }
    return index;
}

ModelSelection Model::selectionFromRoot(const ModelSelection& selection) const {
    if (delegateFor(ModelIndex()) == nullptr) {
        return selection;
    }
    return mapEntries(selection, [this](const ModelIndex& i) { return mapFromRoot(i); });
}

ModelSelection Model::selectionToRoot(const ModelSelection& selection) const {
    if (delegateFor(ModelIndex()) == nullptr) {
        return selection;
    }
    return mapEntries(selection, [this](const ModelIndex& i) { return mapToRoot(i); });
}

ModelSelection Model::selectionFromSource(const ModelSelection& selection) const {
    if (delegateFor(ModelIndex()) == nullptr) {
        return selection;
    }
    ModelSelection result = mapEntries(selection, [this](const ModelIndex& i) { return mapFromSource(i); });
    result.setAnchorAndCurrent(mapFromSource(selection.anchor()), mapFromSource(selection.current()));
    return result;
}

ModelSelection Model::selectionToSource(const ModelSelection& selection) const {
    if (delegateFor(ModelIndex()) == nullptr) {
        return selection;
    }
    ModelSelection result = mapEntries(selection, [this](const ModelIndex& i) { return mapToSource(i); });
    result.setAnchorAndCurrent(mapToSource(selection.anchor()), mapToSource(selection.current()));
    return result;
}

ModelIndex Model::mapToModel(const ModelIndex& index, const Model* target) const {
    if (target == this) {
        return index;
    }
    if (Model* d = delegateFor(index)) {
        ModelIndex t = mapToSource(index);
        return target == d ? t : d->mapToModel(t, target);
    }
    return ModelIndex();
}

ModelIndex Model::mapFromModel(const Model* model, const ModelIndex& index) const {
    if (model == this) {
        return index;
    }
    if (Model* d = delegateFor(index)) {
        if (model == d) {
            return mapFromSource(index);
        }
        ModelIndex r = d->mapFromModel(model, index);
        return r.isValid() ? mapFromSource(r) : r;
    }
    return ModelIndex();
}

ModelSelection Model::selectionToModel(const ModelSelection& selection, const Model* target) const {
    if (target == this) {
        return selection;
    }
    if (Model* d = delegateFor(ModelIndex())) {
        ModelSelection t = selectionToSource(selection);
        return target == d ? t : d->selectionToModel(t, target);
    }
    return ModelSelection();
}

ModelSelection Model::selectionFromModel(const Model* model, const ModelSelection& selection) const {
    if (model == this) {
        return selection;
    }
    if (Model* d = delegateFor(ModelIndex())) {
        return selectionFromSource(model == d ? selection : d->selectionFromModel(model, selection));
    }
    return ModelSelection();
}

void Model::emitSourceChanged(Model* source) {
    sourceChanged_.emit(this, source);
}

bool Model::moveIndex(ModelIndex& index, int columnDelta, int rowDelta) const {
    const ModelIndex p = parent(index);
    std::int32_t row = index.row();
    if (row >= 0) {
        row += rowDelta;
        if (row < 0) {
            return false;
        }
    }
    std::int32_t column = index.column();
    if (index.isRealColumn()) {
        column += columnDelta;
        if (column < 0) {
            return false;
        }
    }
    if (row < rowCount(p) && column < columnCount(p)) {
        index = this->index(row, column, p);
        return index.isValid();
    }
    return false;
}

ModelIndex Model::rootIndex(int row, int column) const {
    return mapToRoot(index(row, column, ModelIndex()));
}

void Model::emitResetAndChanged() {
    reset_.emit();
    notifyAllChanged();
}

}  // namespace vorn
