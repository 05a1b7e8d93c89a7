#pragma once

#include <vector>

#include "vorn/model/vorn_model.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// Shows an explicit list of indexes of another model as a flat list. It
// follows no source signals: the owner rebuilds the list and notifies.
class ModelProxyIndexList : public Model {
public:
    ModelProxyIndexList() = default;

    // Empties the list; emits nothing.
    void setSource(Model* source);
    void clear() { indexes_.clear(); }
    bool isEmpty() const { return indexes_.empty(); }
    std::vector<ModelIndex>& indexes() { return indexes_; }

    int rowCount(const ModelIndex& parent) const override;
    Model* delegateFor(const ModelIndex& index) const override;
    ModelIndex mapToSource(const ModelIndex& index) const override;
    ModelIndex mapFromSource(const ModelIndex& index) const override;
    ModelIndex mapToRoot(const ModelIndex& index) const override;
    ModelIndex mapFromRoot(const ModelIndex& index) const override;

private:
    GuardedPtr<Model> source_;
    std::vector<ModelIndex> indexes_;
};

}  // namespace vorn
