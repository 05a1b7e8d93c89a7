#pragma once

#include <memory>

#include "vorn/base/vorn_blockindexlist.h"
#include "vorn/model/vorn_modelproxy.h"
#include "vorn/model/vorn_modelsortmode.h"
#include "vorn/model/vorn_modelsortpolicy.h"

namespace vorn {

class SettingsProperty;

// Shows the top-level rows of its source ordered by one column. Sorting is
// lazy: changes only mark the order stale, the next mapping rebuilds it. With
// mode None the proxy is transparent.
class ModelProxySort : public ModelProxy {
public:
    ModelProxySort() = default;

    void setSort(int column, ModelSortMode mode);
    void setSortEnabled(bool enabled);
    void resetSortColumn();
    // Takes effect with the next rebuild; the policy is not owned.
    void setSortPolicy(const ModelSortPolicy* policy) { policy_ = policy; }
    void ensureSorted() const;
    bool isSourceModel(const Model* model) const;

    // The column and mode as archive text; empty when it cannot be written.
    String sortStateText() const;
    // Applies a text made by sortStateText; a text that cannot be read
    // changes nothing.
    void applySortStateText(const String& text);
    // A settings binding under key that keeps the sort state; it does
    // nothing once the proxy is gone.
    std::shared_ptr<SettingsProperty> stateSetting(const String& key);

    int sortColumn() const { return column_; }
    ModelSortMode sortMode() const { return mode_; }

    int rowCount(const ModelIndex& parent) const override;
    int columnCount(const ModelIndex& parent) const override;
    ModelIndex index(int row, int column, const ModelIndex& parent) const override;
    ModelIndex mapToSource(const ModelIndex& index) const override;
    ModelIndex mapFromSource(const ModelIndex& index) const override;
    ModelIndex mapToRoot(const ModelIndex& index) const override;
    ModelIndex mapFromRoot(const ModelIndex& index) const override;
    ModelSelection selectionFromRoot(const ModelSelection& selection) const override;
    ModelSelection selectionToRoot(const ModelSelection& selection) const override;
    void emitSourceChanged(Model* source) override;

    void onSourceRowsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceRowsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceChanged(const ModelSelection& selection, const Model* model) override;

private:
    bool sorting() const { return mode_ != ModelSortMode::None; }
    void invalidate() { valid_ = false; }
    void rowsChangedWhileSorting();
    void fitOrderTo(std::size_t n) const;
    void defaultSort(const Model& source) const;

    mutable BlockIndexList order_;
    int column_ = 0;
    ModelSortMode mode_ = ModelSortMode::None;
    const ModelSortPolicy* policy_ = nullptr;
    mutable bool valid_ = false;
};

}  // namespace vorn
