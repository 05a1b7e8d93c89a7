#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/model/vorn_modelindex.h"

namespace vorn {

class Model;

// The outcome of reading a selection's text form.
struct ModelSelectionParseResult {
    bool ok = true;
    std::int32_t line = 0;
    std::int32_t column = 0;
    String message;
};

// A set of indexes of one model in insertion order, with an anchor (the fixed
// end of the last range) and a current index (its moving end). A row of -1 or
// a whole-row column is a wildcard when testing membership.
class ModelSelection {
public:
    ModelSelection() = default;
    explicit ModelSelection(const ModelIndex& index);
    ModelSelection(const ModelIndex& anchor, const ModelIndex& current);
    ModelSelection(const ModelIndex& anchor, const ModelIndex& current, const Model* model);
    ModelSelection(const ModelSelection&) = default;
    ModelSelection(ModelSelection&&) noexcept = default;
    ModelSelection& operator=(const ModelSelection&) = default;
    ModelSelection& operator=(ModelSelection&&) noexcept = default;
    // Releases the anchor and the current index, then the listed indexes
    // from the back, so node hooks run in that fixed order.
    ~ModelSelection();
    void swap(ModelSelection& other) noexcept;

    int count() const noexcept { return static_cast<int>(indexes_.size()); }
    bool isEmpty() const noexcept { return indexes_.empty(); }
    // The invalid index when i is out of range.
    ModelIndex at(int i) const;
    bool contains(const ModelIndex& index) const;
    bool hasRange() const { return anchor_.isValid() && current_.isValid(); }
    const ModelIndex& anchor() const noexcept { return anchor_; }
    const ModelIndex& current() const noexcept { return current_; }
    const std::deque<ModelIndex>& indexes() const noexcept { return indexes_; }

    // Same indexes in the same order; anchor and current are not compared.
    friend bool operator==(const ModelSelection& a, const ModelSelection& b) { return a.indexes_ == b.indexes_; }

    // Distinct non-negative rows, ascending.
    std::vector<int> rows() const;
    void uniqueRows(std::vector<int>& out) const;
    // Non-negative rows in list order, a row dropped when it repeats the one before.
    std::vector<int> rowsInOrder() const;
    bool hasStale(const Model& model) const;

    bool add(const ModelIndex& index);
    bool addCurrent(const ModelIndex& index);
    void addAll(const ModelSelection& other);
    bool remove(const ModelIndex& index);
    void toggle(const ModelIndex& index);
    bool addRange(const ModelIndex& anchor, const ModelIndex& current);
    bool addRange(const ModelIndex& anchor, const ModelIndex& current, const Model* model);
    bool removeRange(const ModelIndex& anchor, const ModelIndex& current, const Model* model);
    void setAnchorAndCurrent(const ModelIndex& anchor, const ModelIndex& current);
    void setCurrent(const ModelIndex& current) { current_ = current; }
    void setAnchor(const ModelIndex& anchor) { anchor_ = anchor; }
    void clear();
    void removeRow(int row);
    void removeWholeRows();
    void setWholeRows();
    void setWholeColumns();
    void toRowSelection();
    void toColumnSelection();
    bool removeStale(const Model& model);
    bool moveBy(const Model& model, int columnOffset, int rowOffset);

    // The JSON text form: {"range":[anchor path,current path],"indices":[paths]}.
    std::string toText(const Model* model) const;
    // Replaces this selection by the one read; an empty one on failure.
    ModelSelectionParseResult fromText(std::string_view text, const Model* model);

    // Membership test with wildcards (row -1, whole-row column).
    static bool matches(const ModelIndex& listed, const ModelIndex& index);

private:
    template <class Visit>
    static void spanRange(const ModelIndex& anchor, const ModelIndex& current, const Model* model, Visit visit);
    static bool isStale(const Model& model, const ModelIndex& index);

    std::deque<ModelIndex> indexes_;
    ModelIndex anchor_;
    ModelIndex current_;
};

}  // namespace vorn
