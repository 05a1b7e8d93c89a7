#pragma once

#include "vorn/model/vorn_modelproxy.h"

namespace vorn {

// Shows the header texts of its source as a model: one row with a cell per
// source column (horizontal), or one column with a cell per source row
// (vertical). Header cells name no item of the source.
class ModelProxyHeader : public ModelProxy {
public:
    static constexpr int horizontal = 4;
    static constexpr int vertical = 8;

    explicit ModelProxyHeader(int orientation) : orientation_(orientation) {}

    int orientation() const { return orientation_; }

    String text(const ModelIndex& index, int role) const override;
    Variant data(const ModelIndex& index, int role) const override;
    ModelFlags flags(const ModelIndex& index) const override;
    int rowCount(const ModelIndex& parent) const override;
    int columnCount(const ModelIndex& parent) const override;
    ModelIndex mapToSource(const ModelIndex& index) const override;
    ModelIndex mapFromSource(const ModelIndex& index) const override;
    ModelSelection selectionFromRoot(const ModelSelection& selection) const override;
    ModelSelection selectionToRoot(const ModelSelection& selection) const override;
    ModelSelection selectionFromSource(const ModelSelection& selection) const override;
    ModelSelection selectionToSource(const ModelSelection& selection) const override;

    void onSourceRowsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceRowsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceChanged(const ModelSelection& selection, const Model* model) override;

private:
    void headersChanged(int changedOrientation);

    int orientation_;
    ModelFlags itemFlags_ = ModelFlag::Enabled | ModelFlag::Selectable;
};

}  // namespace vorn
