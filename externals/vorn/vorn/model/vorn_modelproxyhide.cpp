#include "vorn/model/vorn_modelproxyhide.h"

#include <algorithm>
#include <numeric>

namespace vorn {

void ModelProxyHide::setEnabled(bool enabled) {
    enabled_ = enabled;
    refilter();
    notifyAllChanged();
}

bool ModelProxyHide::removeHidden(Model* source) {
    if (!filter_) {
        return false;
    }
    const std::size_t before = visible_.size();
    std::erase_if(visible_, [&](int row) { return filter_(source, row); });
    return visible_.size() != before;
}

void ModelProxyHide::refilter() {
    Model* s = source();
    if (s == nullptr) {
        visible_.clear();
        return;
    }
    if (!filtering()) {
        return;
    }
    const int n = std::max(0, s->rowCount(ModelIndex()));
    previous_.clear();
    previous_.swap(visible_);
    visible_.resize(static_cast<std::size_t>(n));
    std::iota(visible_.begin(), visible_.end(), 0);
    removeHidden(s);
    if (visible_ != previous_) {
        notifyAllChanged();
    }
}

int ModelProxyHide::rowCount(const ModelIndex& parent) const {
    if (filtering() && !parent.isValid()) {
        return static_cast<int>(visible_.size());
    }
    return ModelProxy::rowCount(parent);
}

ModelIndex ModelProxyHide::index(int row, int column, const ModelIndex& parent) const {
    if (!parent.isValid()) {
        return ModelIndex(row, column);
    }
    const Model* s = source();
    return s != nullptr ? s->index(row, column, parent) : ModelIndex();
}

ModelIndex ModelProxyHide::mapToSource(const ModelIndex& index) const {
    const Model* s = source();
    if (s == nullptr) {
        return ModelIndex();
    }
    if (!filtering() || !index.isValid() || s->parent(index).isValid()) {
        return index;
    }
    const int p = index.row();
    const int row =
        p >= 0 && static_cast<std::size_t>(p) < visible_.size() ? visible_[static_cast<std::size_t>(p)] : -1;
    return s->index(row, index.column(), ModelIndex());
}

ModelIndex ModelProxyHide::mapFromSource(const ModelIndex& index) const {
    if (!filtering()) {
        return index;
    }
    const Model* s = source();
    if (s != nullptr && s->parent(index).isValid()) {
        return index;
    }
    if (index.row() < 0) {
        return ModelIndex();
    }
    const auto it = std::find(visible_.begin(), visible_.end(), index.row());
    return it == visible_.end() ? ModelIndex() : ModelIndex(static_cast<int>(it - visible_.begin()), index.column());
}

ModelIndex ModelProxyHide::mapToRoot(const ModelIndex& index) const {
    return mapToRootThroughSource(index);
}

ModelIndex ModelProxyHide::mapFromRoot(const ModelIndex& index) const {
    return mapFromRootThroughSource(index);
}

ModelSelection ModelProxyHide::selectionFromRoot(const ModelSelection& selection) const {
    return selectionFromRootThroughSource(selection, filtering());
}

ModelSelection ModelProxyHide::selectionToRoot(const ModelSelection& selection) const {
    const Model* s = source();
    if (s == nullptr) {
        return selection;
    }
    if (!filtering()) {
        return s->selectionToRoot(selection);
    }
    ModelSelection inSource;
    for (const ModelIndex& index : selection.indexes()) {
        const int row = index.row();
        if (row >= 0 && static_cast<std::size_t>(row) >= visible_.size()) {
            continue;
        }
        inSource.addCurrent(row < 0 ? index : ModelIndex(visible_[static_cast<std::size_t>(row)], index.column()));
    }
    return s->selectionToRoot(inSource);
}

void ModelProxyHide::emitSourceChanged(Model* source) {
    refilter();
    ModelProxy::emitSourceChanged(source);
}

bool ModelProxyHide::rowsChanged() {
    if (!enabled_ || source() == nullptr) {
        return false;
    }
    emitAboutToReset();
    refilter();
    emitResetAndChanged();
    return true;
}

void ModelProxyHide::onSourceRowsInserted(const ModelIndex& parent, int first, int last) {
    if (!rowsChanged()) {
        emitRowsInserted(parent, first, last);
    }
}

void ModelProxyHide::onSourceRowsRemoved(const ModelIndex& parent, int first, int last) {
    if (!rowsChanged()) {
        emitRowsRemoved(parent, first, last);
    }
}

void ModelProxyHide::onSourceColumnsInserted(const ModelIndex& parent, int first, int last) {
    emitColumnsInserted(mapFromSource(parent), first, last);
}

void ModelProxyHide::onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) {
    emitColumnsRemoved(mapFromSource(parent), first, last);
}

void ModelProxyHide::onSourceChanged(const ModelSelection& selection, const Model* model) {
    refilter();
    ModelProxy::onSourceChanged(selection, model);
}

}  // namespace vorn
