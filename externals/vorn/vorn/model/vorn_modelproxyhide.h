#pragma once

#include <deque>
#include <functional>

#include "vorn/model/vorn_modelproxy.h"

namespace vorn {

// Shows the top-level rows of its source that the filter lets through, in
// source order. Below the top level it hands out the source's own indexes.
class ModelProxyHide : public ModelProxy {
public:
    // True hides the source row.
    using Filter = std::function<bool(Model* source, int row)>;

    ModelProxyHide() = default;

    // Neither filters nor notifies: owners call refilter afterwards.
    void setFilter(Filter filter) { filter_ = std::move(filter); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // One filtering pass; notifies only when the visible rows changed.
    void refilter();

    int rowCount(const ModelIndex& parent) const override;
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
    bool filtering() const { return enabled_ && static_cast<bool>(filter_); }
    bool rowsChanged();
    // Removes the rows the filter hides; true when any was removed.
    bool removeHidden(Model* source);

    std::deque<int> visible_;
    std::deque<int> previous_;
    bool enabled_ = true;
    Filter filter_;
};

}  // namespace vorn
