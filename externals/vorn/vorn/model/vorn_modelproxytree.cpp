#include "vorn/model/vorn_modelproxytree.h"

#include <algorithm>

namespace vorn {

namespace {

// The source ancestors of index, top-level first (the root left out).
std::vector<ModelIndex> ancestorsOf(const Model& source, const ModelIndex& index) {
    std::vector<ModelIndex> chain;
    for (ModelIndex p = source.parent(index); p.isValid(); p = source.parent(p)) {
        chain.push_back(p);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

constexpr ModelFlags noIndentFlag = 0x10;

}  // namespace

ModelProxyTree::~ModelProxyTree() = default;

ModelProxyTree::Node* ModelProxyTree::Node::child(int row) const {
    for (const auto& c : children) {
        if (c->sourceRow() == row) {
            return c.get();
        }
        if (c->sourceRow() > row) {
            break;
        }
    }
    return nullptr;
}

bool ModelProxyTree::locate(int row, Location& out) const {
    if (row < 0 || row >= root_.visibleCount) {
        return false;
    }
    if (row == cachedRow_) {
        out = cached_;
        return true;
    }
    Node* node = &root_;
    int a = row;
    int s = 0;
    for (bool descended = true; descended;) {
        descended = false;
        s = 0;
        for (const auto& c : node->children) {
            const int b = s + c->sourceRow();
            if (b >= a) {
                break;
            }
            s += c->visibleCount;
            if (b + c->visibleCount >= a) {
                a = a - b - 1;
                node = c.get();
                descended = true;
                break;
            }
        }
    }
    out = Location{node, a - s};
    cachedRow_ = row;
    cached_ = out;
    return true;
}

ModelProxyTree::Node* ModelProxyTree::stepTo(Node& node, int r, int& position) {
    position += r;
    for (const auto& c : node.children) {
        if (c->sourceRow() >= r) {
            return c->sourceRow() == r && c->expanded ? c.get() : nullptr;
        }
        position += c->visibleCount;
    }
    return nullptr;
}

ModelProxyTree::Node* ModelProxyTree::nodeOf(const ModelIndex& sourceIndex) const {
    const Model* source = this->source();
    if (!sourceIndex.isValid()) {
        return &root_;
    }
    if (source == nullptr) {
        return nullptr;
    }
    Node* node = &root_;
    for (const ModelIndex& ancestor : ancestorsOf(*source, sourceIndex)) {
        node = node->child(ancestor.row());
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node->child(sourceIndex.row());
}

void ModelProxyTree::recount() {
    const bool wasUpdating = updating_;
    updating_ = true;
    clearCache();
    if (const Model* source = this->source()) {
        recount(root_, *source);
    } else {
        root_.children.clear();
        root_.visibleCount = 0;
    }
    updating_ = wasUpdating;
}

int ModelProxyTree::recount(Node& node, const Model& source) {
    int count = std::max(0, source.rowCount(node.sourceIndex));
    for (auto& c : node.children) {
        if (c->expanded) {
            count += recount(*c, source);
        } else {
            c->visibleCount = 0;
        }
    }
    node.visibleCount = count;
    return count;
}

ModelProxyTree::Node& ModelProxyTree::childNode(const Location& location, int column) {
    auto& children = location.node->children;
    const auto at =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c->sourceRow() >= location.row; });
    if (at != children.end() && (*at)->sourceRow() == location.row) {
        return **at;
    }
    auto node = std::make_unique<Node>();
    node->sourceIndex = source()->index(location.row, column, location.node->sourceIndex);
    node->depth = location.node->depth + 1;
    return **children.insert(at, std::move(node));
}

bool ModelProxyTree::expand(const ModelIndex& index) {
    Location location;
    if (source() == nullptr || !canHaveChildren(index) || !locate(index.row(), location)) {
        return false;
    }
    Node* existing = location.node->child(location.row);
    if (existing != nullptr && existing->expanded) {
        return false;
    }
    Node& node = existing != nullptr ? *existing : childNode(location, index.column());
    node.expanded = true;
    source()->setExpanded(node.sourceIndex, true);
    recount();
    notifyAllChanged();
    return true;
}

bool ModelProxyTree::collapse(const ModelIndex& index) {
    Location location;
    if (source() == nullptr || !canHaveChildren(index) || !locate(index.row(), location)) {
        return false;
    }
    Node* node = location.node->child(location.row);
    if (node == nullptr || !node->expanded) {
        return false;
    }
    source()->setExpanded(node->sourceIndex, false);
    node->expanded = false;
    recount();
    notifyAllChanged();
    return true;
}

void ModelProxyTree::toggle(const ModelIndex& index) {
    Location location;
    if (source() == nullptr || !hasChildren(index) || !locate(index.row(), location)) {
        return;
    }
    Node& node = childNode(location, index.column());
    node.expanded = !node.expanded;
    source()->setExpanded(node.sourceIndex, node.expanded);
    recount();
    notifyAllChanged();
}

bool ModelProxyTree::setRowExpanded(const ModelIndex& index, bool expanded) {
    return expanded ? expand(index) : collapse(index);
}

void ModelProxyTree::expandAll(bool expanded) {
    if (expanded) {
        for (int i = 0; i < rowCount(ModelIndex()); ++i) {
            expand(index(i, 0, ModelIndex()));
        }
        return;
    }
    for (int i = rowCount(ModelIndex()); i != 0;) {
        const int n = rowCount(ModelIndex());
        i = std::min(i - 1, n - 1);
        if (i < 0) {
            break;
        }
        collapse(index(i, 0, ModelIndex()));
    }
}

void ModelProxyTree::expandTo(const ModelIndex& rootIndex) {
    const Model* source = this->source();
    if (source == nullptr) {
        return;
    }
    const ModelIndex item = source->mapFromRoot(rootIndex);
    for (const ModelIndex& ancestor : ancestorsOf(*source, item)) {
        expand(mapFromSource(ancestor));
    }
}

int ModelProxyTree::indentLevel(const ModelIndex& index) const {
    const Model* source = this->source();
    if (source == nullptr) {
        return 0;
    }
    int level = 0;
    for (ModelIndex p = source->parent(mapToSource(index)); p.isValid(); p = source->parent(p)) {
        if ((source->flags(p) & noIndentFlag) == 0) {
            ++level;
        }
    }
    return level;
}

void ModelProxyTree::autoExpand(const ModelIndex& sourceIndex) {
    Model* source = this->source();
    const ModelIndex row = mapFromSource(sourceIndex);
    if (source == nullptr || !row.isValid()) {
        return;
    }
    if (!source->isExpanded(sourceIndex)) {
        collapse(row);
        return;
    }
    expand(row);
    if (source->canHaveChildren(sourceIndex)) {
        const int n = source->rowCount(sourceIndex);
        for (int r = 0; r < n; ++r) {
            autoExpand(source->index(r, 0, sourceIndex));
        }
    }
}

void ModelProxyTree::rebuild() {
    root_.children.clear();
    recount();
    if (const Model* source = this->source()) {
        const int n = source->rowCount(ModelIndex());
        for (int r = 0; r < n; ++r) {
            autoExpand(source->index(r, 0, ModelIndex()));
        }
    }
}

int ModelProxyTree::rowCount(const ModelIndex& parent) const {
    return parent.isValid() ? 0 : root_.visibleCount;
}

ModelIndex ModelProxyTree::parent(const ModelIndex&) const {
    return ModelIndex();
}

ModelIndex ModelProxyTree::mapToSource(const ModelIndex& index) const {
    const Model* source = this->source();
    Location location;
    if (source == nullptr || !locate(index.row(), location)) {
        return ModelIndex();
    }
    return source->index(location.row, index.column(), location.node->sourceIndex);
}

ModelIndex ModelProxyTree::mapFromSource(const ModelIndex& index) const {
    const Model* source = this->source();
    if (source == nullptr || !index.isValid()) {
        return ModelIndex();
    }
    int p = 0;
    Node* node = &root_;
    for (const ModelIndex& ancestor : ancestorsOf(*source, index)) {
        node = stepTo(*node, ancestor.row(), p);
        if (node == nullptr) {
            return ModelIndex();
        }
        ++p;
    }
    stepTo(*node, index.row(), p);
    return ModelIndex(p, index.column());
}

bool ModelProxyTree::rowRange(const ModelIndex& parent, int first, int last, int& firstRow, int& lastRow) const {
    const Model* source = this->source();
    if (source == nullptr) {
        return false;
    }
    int p = 0;
    Node* node = &root_;
    if (parent.isValid()) {
        for (const ModelIndex& ancestor : ancestorsOf(*source, parent)) {
            node = stepTo(*node, ancestor.row(), p);
            if (node == nullptr) {
                return false;
            }
            ++p;
        }
        node = stepTo(*node, parent.row(), p);
        if (node == nullptr) {
            // A collapsed parent shows no children: name the parent's own row.
            firstRow = lastRow = p;
            return true;
        }
        ++p;
    }
    int start = p;
    stepTo(*node, first, start);
    int end = p;
    Node* lastNode = stepTo(*node, last, end);
    if (lastNode != nullptr) {
        end += lastNode->visibleCount;
    }
    firstRow = start;
    lastRow = end;
    return true;
}

ModelIndex ModelProxyTree::mapToRoot(const ModelIndex& index) const {
    return mapToRootThroughSource(index);
}

ModelIndex ModelProxyTree::mapFromRoot(const ModelIndex& index) const {
    return mapFromRootThroughSource(index);
}

bool ModelProxyTree::isExpandedInView(const ModelIndex& index) const {
    Location location;
    if (!locate(index.row(), location)) {
        return false;
    }
    const Node* node = location.node->child(location.row);
    return node != nullptr && node->expanded;
}

bool ModelProxyTree::dropSelection(int mode, const ModelIndex& target, ModelSelection selection,
                                   ModelSelection* result) {
    ModelSelection dropped;
    if (!ModelProxy::dropSelection(mode, target, std::move(selection), &dropped)) {
        return false;
    }
    if (result != nullptr) {
        *result = dropped;
    }
    for (const ModelIndex& index : dropped.indexes()) {
        autoExpand(mapToSource(index));
    }
    return true;
}

void ModelProxyTree::emitSourceChanged(Model* source) {
    rebuild();
    ModelProxy::emitSourceChanged(source);
}

void ModelProxyTree::onSourceRowsInserted(const ModelIndex& parent, int first, int last) {
    Node* parentNode = updating_ ? nullptr : nodeOf(parent);
    if (parentNode == nullptr) {
        return;
    }
    const int count = last - first + 1;
    for (auto& c : parentNode->children) {
        if (c->sourceRow() >= first) {
            c->sourceIndex = source()->index(c->sourceRow() + count, c->sourceIndex.column(), parent);
        }
    }
    recount();
    int firstRow = 0;
    int lastRow = 0;
    if (!rowRange(parent, first, last, firstRow, lastRow)) {
        return;
    }
    emitRowsInserted(ModelIndex(), firstRow, lastRow);
    if (parentNode->expanded) {
        return;
    }
    for (int row = lastRow; row >= firstRow; --row) {
        const ModelIndex item = mapToSource(index(row, 0, ModelIndex()));
        if (item.isValid()) {
            autoExpand(item);
        }
    }
}

void ModelProxyTree::onSourceRowsRemoved(const ModelIndex& parent, int first, int last) {
    Node* parentNode = updating_ ? nullptr : nodeOf(parent);
    if (parentNode == nullptr) {
        return;
    }
    int firstRow = 0;
    int lastRow = 0;
    const bool visible = rowRange(parent, first, last, firstRow, lastRow);
    const int count = last - first + 1;
    auto& children = parentNode->children;
    std::erase_if(children, [&](const auto& c) { return c->sourceRow() >= first && c->sourceRow() <= last; });
    for (auto& c : children) {
        if (c->sourceRow() > last) {
            c->sourceIndex = source()->index(c->sourceRow() - count, c->sourceIndex.column(), parent);
        }
    }
    recount();
    if (visible) {
        emitRowsRemoved(ModelIndex(), firstRow, lastRow);
    }
}

void ModelProxyTree::onSourceColumnsInserted(const ModelIndex&, int first, int last) {
    emitColumnsInserted(ModelIndex(), first, last);
}

void ModelProxyTree::onSourceColumnsRemoved(const ModelIndex&, int first, int last) {
    emitColumnsRemoved(ModelIndex(), first, last);
}

void ModelProxyTree::onSourceAboutToReset() {
    emitAboutToReset();
}

void ModelProxyTree::onSourceReset() {
    rebuild();
    emitResetAndChanged();
}

void ModelProxyTree::onSourceChanged(const ModelSelection& selection, const Model* model) {
    recount();
    ModelProxy::onSourceChanged(selection, model);
}

}  // namespace vorn
