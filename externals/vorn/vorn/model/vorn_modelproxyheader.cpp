#include "vorn/model/vorn_modelproxyheader.h"

namespace vorn {

Variant ModelProxyHeader::data(const ModelIndex& index, int role) const {
    const Model* s = source();
    if (s == nullptr) {
        return Variant(String());
    }
    const Variant header = orientation_ == vertical ? s->rowHeaderData(ModelIndex(index.row(), 0), role)
                                                    : s->columnHeaderData(ModelIndex(0, index.column()), role);
    return Variant(header.toString());
}

String ModelProxyHeader::text(const ModelIndex& index, int role) const {
    return data(index, role).toString();
}

ModelFlags ModelProxyHeader::flags(const ModelIndex&) const {
    return itemFlags_;
}

int ModelProxyHeader::rowCount(const ModelIndex&) const {
    const Model* s = source();
    return s != nullptr && orientation_ == vertical ? s->rowCount(ModelIndex()) : 1;
}

int ModelProxyHeader::columnCount(const ModelIndex&) const {
    const Model* s = source();
    return s != nullptr && orientation_ == horizontal ? s->columnCount(ModelIndex()) : 1;
}

ModelIndex ModelProxyHeader::mapToSource(const ModelIndex&) const {
    return ModelIndex();
}

ModelIndex ModelProxyHeader::mapFromSource(const ModelIndex&) const {
    return ModelIndex();
}

ModelSelection ModelProxyHeader::selectionFromRoot(const ModelSelection&) const {
    return ModelSelection();
}

ModelSelection ModelProxyHeader::selectionToRoot(const ModelSelection&) const {
    return ModelSelection();
}

ModelSelection ModelProxyHeader::selectionFromSource(const ModelSelection&) const {
    return ModelSelection();
}

ModelSelection ModelProxyHeader::selectionToSource(const ModelSelection&) const {
    return ModelSelection();
}

void ModelProxyHeader::headersChanged(int changedOrientation) {
    if (orientation_ == changedOrientation) {
        emitSourceChanged(source());
        notifyAllChanged();
    }
}

void ModelProxyHeader::onSourceRowsInserted(const ModelIndex&, int, int) {
    headersChanged(vertical);
}

void ModelProxyHeader::onSourceRowsRemoved(const ModelIndex&, int, int) {
    headersChanged(vertical);
}

void ModelProxyHeader::onSourceColumnsInserted(const ModelIndex&, int, int) {
    headersChanged(horizontal);
}

void ModelProxyHeader::onSourceColumnsRemoved(const ModelIndex&, int, int) {
    headersChanged(horizontal);
}

void ModelProxyHeader::onSourceChanged(const ModelSelection&, const Model*) {
    notifyAllChanged();
}

}  // namespace vorn
