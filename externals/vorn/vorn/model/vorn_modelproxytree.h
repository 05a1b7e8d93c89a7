#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vorn/model/vorn_modelproxy.h"

namespace vorn {

// Shows a tree-shaped source as the flat list a tree view draws: every
// top-level row and, below each expanded row, its visible rows. Expansion is
// remembered in a tree of nodes and written back to the source's stored state.
class ModelProxyTree : public ModelProxy {
public:
    ModelProxyTree() = default;
    ~ModelProxyTree() override;

    bool expand(const ModelIndex& index);
    bool collapse(const ModelIndex& index);
    void toggle(const ModelIndex& index);
    bool setRowExpanded(const ModelIndex& index, bool expanded);
    void expandAll(bool expanded);
    // Opens every ancestor of an item of the innermost model.
    void expandTo(const ModelIndex& rootIndex);
    int indentLevel(const ModelIndex& index) const;
    // Forgets all expansion and restores it from the source's stored states.
    void rebuild();

    int rowCount(const ModelIndex& parent) const override;
    ModelIndex parent(const ModelIndex& index) const override;
    ModelIndex mapToSource(const ModelIndex& index) const override;
    ModelIndex mapFromSource(const ModelIndex& index) const override;
    ModelIndex mapToRoot(const ModelIndex& index) const override;
    ModelIndex mapFromRoot(const ModelIndex& index) const override;
    bool isExpandedInView(const ModelIndex& index) const override;
    bool dropSelection(int mode, const ModelIndex& target, ModelSelection selection, ModelSelection* result) override;
    void emitSourceChanged(Model* source) override;

    void onSourceRowsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceRowsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsInserted(const ModelIndex& parent, int first, int last) override;
    void onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) override;
    void onSourceAboutToReset() override;
    void onSourceReset() override;
    void onSourceChanged(const ModelSelection& selection, const Model* model) override;

private:
    struct Node {
        ModelIndex sourceIndex;
        int visibleCount = 0;
        std::uint32_t depth = 0;
        bool expanded = false;
        std::vector<std::unique_ptr<Node>> children;  // ascending by source row

        int sourceRow() const { return sourceIndex.row(); }
        Node* child(int row) const;
    };
    struct Location {
        Node* node = nullptr;
        int row = -1;
    };

    bool locate(int row, Location& out) const;
    // Advances position to source row r inside node; answers r's expanded node.
    static Node* stepTo(Node& node, int r, int& position);
    Node* nodeOf(const ModelIndex& sourceIndex) const;
    Node& childNode(const Location& location, int column);
    void recount();
    int recount(Node& node, const Model& source);
    void autoExpand(const ModelIndex& sourceIndex);
    bool rowRange(const ModelIndex& parent, int first, int last, int& firstRow, int& lastRow) const;
    void clearCache() const { cachedRow_ = -1; }

    mutable Node root_;
    mutable int cachedRow_ = -1;
    mutable Location cached_;
    bool updating_ = false;
};

}  // namespace vorn
