#include "vorn/model/vorn_modelproxy.h"

namespace vorn {

Model* ModelProxy::delegateFor(const ModelIndex&) const {
    return source_.get();
}

void ModelProxy::emitSourceChanged(Model* source) {
    sourceChanged().emit(this, source);
}

void ModelProxy::onSourceRowsInserted(const ModelIndex& parent, int first, int last) {
    Model* source = source_.get();
    if (source == nullptr || first != last) {
        return;
    }
    const ModelIndex mapped = mapFromSource(source->index(first, -1, parent));
    if (mapped.isValid()) {
        emitRowsInserted(mapFromSource(parent), mapped.row(), mapped.row());
    }
}

void ModelProxy::onSourceRowsRemoved(const ModelIndex&, int, int) {}

void ModelProxy::onSourceColumnsInserted(const ModelIndex&, int, int) {}

void ModelProxy::onSourceColumnsRemoved(const ModelIndex&, int, int) {}

void ModelProxy::setSource(Model* model) {
    if (Model* old = source_.get()) {
        old->changed().disconnect(this);
        old->rowsInserted().disconnect(this);
        old->rowsRemoved().disconnect(this);
        old->columnsInserted().disconnect(this);
        old->columnsRemoved().disconnect(this);
        old->aboutToReset().disconnect(this);
        old->reset().disconnect(this);
    }
    source_ = model;
    if (Model* source = source_.get()) {
        source->changed().connect(this, &ModelProxy::onSourceChanged);
        source->rowsInserted().connect(this, &ModelProxy::onSourceRowsInserted);
        source->rowsRemoved().connect(this, &ModelProxy::onSourceRowsRemoved);
        source->columnsInserted().connect(this, &ModelProxy::onSourceColumnsInserted);
        source->columnsRemoved().connect(this, &ModelProxy::onSourceColumnsRemoved);
        source->aboutToReset().connect(this, &ModelProxy::onSourceAboutToReset);
        source->reset().connect(this, &ModelProxy::onSourceReset);
    }
    emitSourceChanged(model);
    notifyAllChanged();
}

void ModelProxy::onSourceAboutToReset() {
    emitAboutToReset();
}

void ModelProxy::onSourceReset() {
    emitResetAndChanged();
}

void ModelProxy::onSourceChanged(const ModelSelection& selection, const Model*) {
    if (selection.isEmpty()) {
        notifyAllChanged();
        return;
    }
    const ModelSelection mapped = selectionFromSource(selection);
    if (!mapped.isEmpty()) {
        notifyChanged(mapped);
    }
}

ModelIndex ModelProxy::mapToRootThroughSource(const ModelIndex& index) const {
    ModelIndex mapped = mapToSource(index);
    const Model* s = source();
    return mapped.isValid() && s != nullptr ? s->mapToRoot(mapped) : mapped;
}

ModelIndex ModelProxy::mapFromRootThroughSource(const ModelIndex& index) const {
    const Model* s = source();
    return s != nullptr ? mapFromSource(s->mapFromRoot(index)) : ModelIndex();
}

ModelSelection ModelProxy::selectionFromRootThroughSource(const ModelSelection& selection, bool reshaping) const {
    const Model* s = source();
    if (s == nullptr) {
        return selection;
    }
    ModelSelection fromSource = s->selectionFromRoot(selection);
    if (!reshaping) {
        return fromSource;
    }
    ModelSelection result;
    for (const ModelIndex& index : fromSource.indexes()) {
        ModelIndex mapped = mapFromSource(index);
        if (mapped.isValid()) {
            result.addCurrent(mapped);
        }
    }
    return result;
}

}  // namespace vorn
