#include "vorn/model/vorn_modelproxybackinserter.h"

namespace vorn {

bool ModelProxyBackInserter::isExtraRow(const ModelIndex& index) const {
    const Model* s = source();
    return s != nullptr && extraRowEnabled_ && index.row() == s->rowCount(ModelIndex()) && index.node() == nullptr;
}

ModelIndex ModelProxyBackInserter::extraRowIndex() const {
    const Model* s = source();
    return s != nullptr && extraRowEnabled_ ? ModelIndex(s->rowCount(ModelIndex()), 0) : ModelIndex();
}

int ModelProxyBackInserter::rowCount(const ModelIndex& parent) const {
    const Model* s = source();
    if (s == nullptr) {
        return 0;
    }
    return s->rowCount(ModelIndex()) + (extraRowEnabled_ && !parent.isValid() ? 1 : 0);
}

ModelIndex ModelProxyBackInserter::index(int row, int column, const ModelIndex& parent) const {
    const Model* s = source();
    if (s == nullptr) {
        return ModelIndex();
    }
    if (extraRowEnabled_ && !parent.isValid() && row == s->rowCount(ModelIndex())) {
        return ModelIndex(row, column);
    }
    return s->index(row, column, parent);
}

ModelFlags ModelProxyBackInserter::flags(const ModelIndex& index) const {
    return isExtraRow(index) ? defaultModelFlags : ModelProxy::flags(index);
}

ModelIndex ModelProxyBackInserter::appendForEdit(const ModelIndex& index) {
    Model* s = source();
    s->insertRow(-1, ModelIndex());
    return s->index(index.row(), index.column(), ModelIndex());
}

bool ModelProxyBackInserter::setData(const ModelIndex& index, int role, const Variant& value) {
    Model* s = source();
    if (s == nullptr) {
        return false;
    }
    if (isExtraRow(index)) {
        const ModelIndex target = appendForEdit(index);
        return s->setData(target, role, value);
    }
    return s->setData(index, role, value);
}

void ModelProxyBackInserter::setText(const ModelIndex& index, int role, const String& text) {
    Model* s = source();
    if (s == nullptr) {
        return;
    }
    if (isExtraRow(index)) {
        s->setText(appendForEdit(index), role, text);
    } else {
        s->setText(index, role, text);
    }
}

ModelSelection ModelProxyBackInserter::selectionFromSource(const ModelSelection& selection) const {
    if (source() == nullptr) {
        return selection;
    }
    ModelSelection result;
    for (const ModelIndex& index : selection.indexes()) {
        result.add(index);
    }
    return result;
}

ModelSelection ModelProxyBackInserter::selectionToSource(const ModelSelection& selection) const {
    return selectionFromSource(selection);
}

ModelSelection ModelProxyBackInserter::selectionFromRoot(const ModelSelection& selection) const {
    const Model* s = source();
    return s != nullptr ? selectionFromSource(s->selectionFromRoot(selection)) : selection;
}

ModelSelection ModelProxyBackInserter::selectionToRoot(const ModelSelection& selection) const {
    const Model* s = source();
    return s != nullptr ? s->selectionToRoot(selectionToSource(selection)) : selection;
}

void ModelProxyBackInserter::onSourceRowsInserted(const ModelIndex& parent, int first, int last) {
    emitRowsInserted(parent, first, last);
}

void ModelProxyBackInserter::onSourceRowsRemoved(const ModelIndex& parent, int first, int last) {
    emitRowsRemoved(parent, first, last);
}

void ModelProxyBackInserter::onSourceColumnsInserted(const ModelIndex& parent, int first, int last) {
    emitColumnsInserted(parent, first, last);
}

void ModelProxyBackInserter::onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) {
    emitColumnsRemoved(parent, first, last);
}

}  // namespace vorn
