#include "vorn/model/vorn_modelproxysort.h"

#include <algorithm>
#include <vector>

#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/model/vorn_modelrowsort.h"
#include "vorn/xml/vorn_archivexml.h"

namespace vorn {

void ModelProxySort::setSort(int column, ModelSortMode mode) {
    column_ = column;
    mode_ = mode;
    invalidate();
    notifyAllChanged();
}

void ModelProxySort::setSortEnabled(bool enabled) {
    mode_ = enabled ? ModelSortMode::Ascending : ModelSortMode::None;
    invalidate();
    notifyAllChanged();
}

void ModelProxySort::resetSortColumn() {
    column_ = 0;
    invalidate();
    notifyAllChanged();
}

String ModelProxySort::sortStateText() const {
    try {
        ArchiveXml archive(0);
        {
            ArchiveXmlScope sorting(archive, String("sorting"));
            std::int32_t column = column_;
            auto mode = static_cast<std::int32_t>(mode_);
            archive.element(String("col"), column);
            archive.element(String("mode"), mode);
        }
        String text;
        archive.toString(text, false);
        return text;
    } catch (...) {
        return {};
    }
}

void ModelProxySort::applySortStateText(const String& text) {
    std::int32_t column = column_;
    auto mode = static_cast<std::int32_t>(mode_);
    try {
        ArchiveXml archive(Archive::FlagLoading);
        archive.fromString(text);
        ArchiveXmlScope sorting(archive, String("sorting"));
        if (!sorting) {
            return;
        }
        archive.element(String("col"), column);
        archive.element(String("mode"), mode);
    } catch (...) {
        return;
    }
    if (column != column_ || mode != static_cast<std::int32_t>(mode_)) {
        setSort(column, static_cast<ModelSortMode>(mode));
    }
}

std::shared_ptr<SettingsProperty> ModelProxySort::stateSetting(const String& key) {
    GuardedPtr<ModelProxySort> self(this);
    return std::make_shared<SettingsPropertyLambda>(
        key,
        [self] {
            const ModelProxySort* proxy = self.get();
            return proxy != nullptr ? Variant(proxy->sortStateText()) : Variant();
        },
        [self](const Variant& value) {
            if (ModelProxySort* proxy = self.get()) {
                proxy->applySortStateText(value.toString());
            }
        });
}

bool ModelProxySort::isSourceModel(const Model* model) const {
    return source() == model;
}

void ModelProxySort::fitOrderTo(std::size_t n) const {
    const std::size_t old = order_.size();
    if (n > old) {
        order_.resize(n);
        for (std::size_t p = old; p < n; ++p) {
            order_[p] = static_cast<std::int32_t>(p);
        }
    } else if (n == 0) {
        order_.resize(0);
    } else if (n < old) {
        order_.erase(order_.removeFrom(static_cast<std::int32_t>(n)), old);
    }
}

void ModelProxySort::defaultSort(const Model& source) const {
    if (mode_ != ModelSortMode::Ascending && mode_ != ModelSortMode::Descending) {
        return;
    }
    std::vector<std::int32_t> rows;
    order_.copyTo(rows);
    sortRowsAsCompared(source, column_, mode_, rows);
    order_.assign(rows);
}

void ModelProxySort::ensureSorted() const {
    if (valid_) {
        return;
    }
    const Model* source = this->source();
    if (source == nullptr) {
        order_.resize(0);
        return;
    }
    if (!sorting()) {
        return;
    }
    fitOrderTo(static_cast<std::size_t>(std::max(0, source->rowCount(ModelIndex()))));
    if (policy_ != nullptr) {
        policy_->sort(source, order_, column_, mode_);
    } else {
        defaultSort(*source);
    }
    valid_ = true;
}

int ModelProxySort::rowCount(const ModelIndex& parent) const {
    if (const Model* s = source(); s != nullptr && !parent.isValid()) {
        return s->rowCount(ModelIndex());
    }
    return ModelProxy::rowCount(parent);
}

int ModelProxySort::columnCount(const ModelIndex& parent) const {
    if (const Model* s = source(); s != nullptr && !parent.isValid()) {
        return s->columnCount(ModelIndex());
    }
    return ModelProxy::columnCount(parent);
}

ModelIndex ModelProxySort::index(int row, int column, const ModelIndex& parent) const {
    if (sorting()) {
        return parent.isValid() ? ModelIndex() : ModelIndex(row, column);
    }
    const Model* s = source();
    return s != nullptr ? s->index(row, column, parent) : ModelIndex();
}

ModelIndex ModelProxySort::mapToSource(const ModelIndex& index) const {
    const Model* s = source();
    if (s == nullptr) {
        return ModelIndex();
    }
    if (!sorting() || !index.isValid()) {
        return index;
    }
    ensureSorted();
    const int row = index.row();
    const int sourceRow =
        row >= 0 && static_cast<std::size_t>(row) < order_.size() ? order_[static_cast<std::size_t>(row)] : -1;
    return s->index(sourceRow, index.column(), ModelIndex());
}

ModelIndex ModelProxySort::mapFromSource(const ModelIndex& index) const {
    if (!sorting() || !index.isValid()) {
        return index;
    }
    ensureSorted();
    const Model* s = source();
    if (s == nullptr || s->parent(index).isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= order_.size()) {
        return ModelIndex();
    }
    const std::int64_t position = order_.find(index.row());
    return position < 0 ? ModelIndex() : ModelIndex(narrow_cast<int>(position), index.column());
}

ModelIndex ModelProxySort::mapToRoot(const ModelIndex& index) const {
    return mapToRootThroughSource(index);
}

ModelIndex ModelProxySort::mapFromRoot(const ModelIndex& index) const {
    return mapFromRootThroughSource(index);
}

ModelSelection ModelProxySort::selectionFromRoot(const ModelSelection& selection) const {
    return selectionFromRootThroughSource(selection, sorting());
}

ModelSelection ModelProxySort::selectionToRoot(const ModelSelection& selection) const {
    const Model* s = source();
    if (s == nullptr) {
        return selection;
    }
    if (!sorting()) {
        return s->selectionToRoot(selection);
    }
    ensureSorted();
    ModelSelection inSource;
    for (const ModelIndex& index : selection.indexes()) {
        const int row = index.row();
        if (row >= 0 && static_cast<std::size_t>(row) >= order_.size()) {
            continue;
        }
        const int sourceRow = row < 0 ? -1 : order_[static_cast<std::size_t>(row)];
        inSource.addCurrent(s->index(sourceRow, index.column(), ModelIndex()));
    }
    return s->selectionToRoot(inSource);
}

void ModelProxySort::emitSourceChanged(Model* source) {
    invalidate();
    ModelProxy::emitSourceChanged(source);
}

void ModelProxySort::rowsChangedWhileSorting() {
    invalidate();
    reset().emit();
    notifyAllChanged();
}

void ModelProxySort::onSourceRowsInserted(const ModelIndex& parent, int first, int last) {
    if (sorting()) {
        rowsChangedWhileSorting();
    } else {
        emitRowsInserted(parent, first, last);
    }
}

void ModelProxySort::onSourceRowsRemoved(const ModelIndex& parent, int first, int last) {
    if (sorting()) {
        rowsChangedWhileSorting();
    } else {
        emitRowsRemoved(parent, first, last);
    }
}

void ModelProxySort::onSourceColumnsInserted(const ModelIndex& parent, int first, int last) {
    emitColumnsInserted(parent, first, last);
}

void ModelProxySort::onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) {
    emitColumnsRemoved(parent, first, last);
}

void ModelProxySort::onSourceChanged(const ModelSelection& selection, const Model* model) {
    invalidate();
    ModelProxy::onSourceChanged(selection, model);
}

}  // namespace vorn
