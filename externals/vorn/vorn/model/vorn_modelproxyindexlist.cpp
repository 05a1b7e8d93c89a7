#include "vorn/model/vorn_modelproxyindexlist.h"

#include <algorithm>

namespace vorn {

void ModelProxyIndexList::setSource(Model* source) {
    indexes_.clear();
    source_ = source;
}

int ModelProxyIndexList::rowCount(const ModelIndex&) const {
    return static_cast<int>(indexes_.size());
}

Model* ModelProxyIndexList::delegateFor(const ModelIndex&) const {
    return source_.get();
}

ModelIndex ModelProxyIndexList::mapToSource(const ModelIndex& index) const {
    const int row = index.row();
    if (source_.get() == nullptr || row < 0 || static_cast<std::size_t>(row) >= indexes_.size()) {
        return ModelIndex();
    }
    return indexes_[static_cast<std::size_t>(row)];
}

ModelIndex ModelProxyIndexList::mapFromSource(const ModelIndex& index) const {
    const auto it = std::find(indexes_.begin(), indexes_.end(), index);
    return it == indexes_.end() ? ModelIndex() : ModelIndex(static_cast<int>(it - indexes_.begin()), index.column());
}

ModelIndex ModelProxyIndexList::mapToRoot(const ModelIndex& index) const {
    const ModelIndex mapped = mapToSource(index);
    const Model* s = source_.get();
    return mapped.isValid() && s != nullptr ? s->mapToRoot(mapped) : mapped;
}

ModelIndex ModelProxyIndexList::mapFromRoot(const ModelIndex& index) const {
    const Model* s = source_.get();
    return s != nullptr ? mapFromSource(s->mapFromRoot(index)) : ModelIndex();
}

}  // namespace vorn
