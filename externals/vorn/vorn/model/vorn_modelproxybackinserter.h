#pragma once

#include "vorn/model/vorn_modelproxy.h"

namespace vorn {

// Shows every row of its source and one empty row after the last; editing a
// cell of that row appends a row to the source and writes the edit there.
class ModelProxyBackInserter : public ModelProxy {
public:
    ModelProxyBackInserter() = default;

    bool isExtraRow(const ModelIndex& index) const;
    // The extra row's index, or the invalid index when there is none.
    ModelIndex extraRowIndex() const;

    int rowCount(const ModelIndex& parent) const override;
    ModelIndex index(int row, int column, const ModelIndex& parent) const override;
    ModelFlags flags(const ModelIndex& index) const override;
    bool setData(const ModelIndex& index, int role, const Variant& value) override;
    void setText(const ModelIndex& index, int role, const String& text) override;
    ModelIndex mapToSource(const ModelIndex& index) const override { return index; }
    ModelIndex mapFromSource(const ModelIndex& index) const override { return index; }
    ModelSelection selectionFromRoot(const ModelSelection& selection) const override;
    ModelSelection selectionToRoot(const ModelSelection& selection) const override;
    ModelSelection selectionFromSource(const ModelSelection& selection) const override;
    ModelSelection selectionToSource(const ModelSelection& selection) const override;

    void onSourceRowsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceRowsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) override;

private:
    // Appends a source row for an edit of the extra row; answers its index.
    ModelIndex appendForEdit(const ModelIndex& index);

    bool extraRowEnabled_ = true;
};

}  // namespace vorn
