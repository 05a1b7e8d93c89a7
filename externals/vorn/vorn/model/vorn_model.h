#pragma once

#include <cstdint>

#include "vorn/base/vorn_colourrgba.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"
#include "vorn/model/vorn_modelindex.h"
#include "vorn/model/vorn_modelselection.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn {

// What kind of text or value a model is asked for.
struct ValueRole {
    enum : std::int32_t {
        DisplayText = 5,
        ToolTip = 6,
        CheckValue = 9,
        Decoration = 10,
        SelectedDecoration = 11,
        ColumnId = 12,
        Value = 13,
        SortValue = 14,
        TextColour = 15,
        BackgroundColour = 16,
    };
};

// Flags of a cell. A cell without Enabled counts as gone for selections;
// grids edit only Editable cells.
struct ModelFlag {
    enum : std::uint32_t {
        Enabled = 0x1,
        Editable = 0x2,
        Selectable = 0x4,
        SpecialBackground = 0x40,
    };
};
using ModelFlags = std::uint32_t;
inline constexpr ModelFlags defaultModelFlags = ModelFlag::Enabled | ModelFlag::Editable | ModelFlag::Selectable;

// The abstract item model behind every list, tree and grid. Every operation
// first asks delegateFor for a model to forward to (the proxies); a model
// without one answers with the defaults. Changes are announced after they
// happened: row and column signals first, then changed.
class Model : public RefCountedGuardedObject {
public:
    using ChangedSignal = Signal<const ModelSelection&, const Model*>;
    using RangeSignal = Signal<const ModelIndex&, int, int>;
    using ResetSignal = Signal<>;
    using SourceSignal = Signal<Model*, Model*>;

    static constexpr std::uint64_t maxNestedNotifications = 101;

    Model() = default;
    // The copy gets its own signals with copies of the connections.
    Model(const Model& other);
    Model& operator=(const Model&) = delete;
    ~Model() override = default;

    virtual String text(const ModelIndex& index, int role) const;
    virtual Variant data(const ModelIndex& index, int role) const;
    virtual bool setData(const ModelIndex& index, int role, const Variant& value);
    virtual Variant columnHeaderData(const ModelIndex& index, int role) const;
    virtual bool setColumnHeaderData(const ModelIndex& index, int role, const Variant& value);
    virtual Variant rowHeaderData(const ModelIndex& index, int role) const;
    virtual bool setRowHeaderData(const ModelIndex& index, int role, const Variant& value);
    virtual void setText(const ModelIndex& index, int role, const String& text);
    virtual ModelIndex findText(const String& text, int role, bool caseSensitive) const;
    virtual int rowCount(const ModelIndex& parent) const;
    virtual String rowHeaderText(int row, const ModelIndex& parent) const;
    virtual int columnCount(const ModelIndex& parent) const;
    virtual String columnHeaderText(int column, const ModelIndex& parent) const;
    virtual ModelFlags flags(const ModelIndex& index) const;
    virtual Variant itemData(const ModelIndex& index, int role) const;
    virtual bool colour(const ModelIndex& index, int role, Colour& out) const;
    virtual bool hasChildren(const ModelIndex& index) const;
    virtual bool canHaveChildren(const ModelIndex& index) const;
    virtual int rowSpan(const ModelIndex& index) const;
    virtual int columnSpan(const ModelIndex& index) const;
    virtual ModelIndex index(int row, int column, const ModelIndex& parent) const;
    virtual ModelIndex parent(const ModelIndex& index) const;
    virtual void notifyAllChanged();
    virtual void notifyChanged(const ModelSelection& selection);
    virtual bool insertRow(int row, const ModelIndex& parent);
    virtual bool removeRow(int row, const ModelIndex& parent);
    virtual bool isExpanded(const ModelIndex& index) const;
    virtual void setExpanded(const ModelIndex& index, bool expanded);
    virtual void selectionChanged(const ModelSelection& selection);
    virtual bool removeSelection(const ModelSelection& selection);
    virtual bool moveSelection(const ModelSelection& selection, int direction);
    virtual bool dropSelection(int mode, const ModelIndex& target, ModelSelection selection, ModelSelection* result);
    // Final: the sorting proxy orders rows by the values this reads, fetched
    // once per row, so an override would not be seen there.
    virtual int compare(const ModelIndex& a, const ModelIndex& b) const final;
    virtual bool isValid(const ModelIndex& index) const;
    virtual bool isExpandedInView(const ModelIndex& index) const;
    virtual Model* rootModel();
    virtual Model* delegateFor(const ModelIndex& index) const;
    virtual ModelIndex mapToSource(const ModelIndex& index) const;
    virtual ModelIndex mapFromSource(const ModelIndex& index) const;
    virtual ModelIndex mapToRoot(const ModelIndex& index) const;
    virtual ModelIndex mapFromRoot(const ModelIndex& index) const;
    virtual ModelSelection selectionFromRoot(const ModelSelection& selection) const;
    virtual ModelSelection selectionToRoot(const ModelSelection& selection) const;
    virtual ModelSelection selectionFromSource(const ModelSelection& selection) const;
    virtual ModelSelection selectionToSource(const ModelSelection& selection) const;
    virtual ModelIndex mapToModel(const ModelIndex& index, const Model* target) const;
    virtual ModelIndex mapFromModel(const Model* model, const ModelIndex& index) const;
    virtual ModelSelection selectionToModel(const ModelSelection& selection, const Model* target) const;
    virtual ModelSelection selectionFromModel(const Model* model, const ModelSelection& selection) const;
    virtual void emitSourceChanged(Model* source);

    int topLevelRowCount() const { return rowCount(ModelIndex()); }
    bool isEmpty() const { return topLevelRowCount() == 0; }

    // Moves index by the deltas when the result stays inside its parent.
    bool moveIndex(ModelIndex& index, int columnDelta, int rowDelta) const;
    ModelIndex rootIndex(int row, int column) const;

    ChangedSignal& changed() noexcept { return changed_; }
    RangeSignal& rowsInserted() noexcept { return rowsInserted_; }
    RangeSignal& rowsRemoved() noexcept { return rowsRemoved_; }
    RangeSignal& columnsInserted() noexcept { return columnsInserted_; }
    RangeSignal& columnsRemoved() noexcept { return columnsRemoved_; }
    ResetSignal& aboutToReset() noexcept { return aboutToReset_; }
    ResetSignal& reset() noexcept { return reset_; }
    SourceSignal& sourceChanged() noexcept { return sourceChanged_; }

protected:
    void emitRowsInserted(const ModelIndex& parent, int first, int last) { rowsInserted_.emit(parent, first, last); }
    void emitRowsRemoved(const ModelIndex& parent, int first, int last) { rowsRemoved_.emit(parent, first, last); }
    void emitColumnsInserted(const ModelIndex& parent, int first, int last) {
        columnsInserted_.emit(parent, first, last);
    }
    void emitColumnsRemoved(const ModelIndex& parent, int first, int last) {
        columnsRemoved_.emit(parent, first, last);
    }
    void emitAboutToReset() { aboutToReset_.emit(); }
    void emitResetAndChanged();

private:
    ChangedSignal changed_;
    RangeSignal rowsInserted_;
    RangeSignal rowsRemoved_;
    RangeSignal columnsInserted_;
    RangeSignal columnsRemoved_;
    ResetSignal aboutToReset_;
    ResetSignal reset_;
    SourceSignal sourceChanged_;
    std::uint64_t nesting_ = 0;
};

}  // namespace vorn
