#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "vorn/base/vorn_enumnametable.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// One cell of an item selector strip.
struct ItemSelectorItem {
    String label;
    String toolTip;
    Variant value;
    bool selected = false;
    // Its position in the strip.
    int index = 0;
};

// A row of equal cells with text labels that the user switches on and off
// by clicking, by dragging across cells or with the keyboard. In single mode
// exactly one cell is on once any is. It draws itself.
class ItemSelectorStrip : public Panel {
public:
    using Item = ItemSelectorItem;

    explicit ItemSelectorStrip(wxWindow* parent);
    // Gives the mouse back when destroyed during a drag.
    ~ItemSelectorStrip() override;

    // Appends a copy numbered after the last cell.
    void addItem(const Item& item);
    Item* item(int index);
    const Item* item(int index) const;
    bool isValidIndex(int index) const;
    Item* itemAt(wxPoint point);
    int count() const { return static_cast<int>(items_.size()); }

    // The new state; false for an invalid index.
    bool toggle(int index);
    bool toggleAt(wxPoint point);
    void setSelected(int index, bool state);
    void selectOnly(int index);
    void clearSelection();
    void selectValue(const Variant& value);
    void selectValues(const std::vector<Variant>& values);
    std::vector<const Item*> selectedItems() const;
    // The first selected index, or -1.
    int selectedIndex() const;
    // Keeps only the first selected cell on.
    void setSingleSelection();
    bool isSingleSelection() const { return singleSelection_; }

    int focusIndex() const { return focusIndex_; }
    int hoverIndex() const { return hoverIndex_; }
    int cellWidth() const { return cellWidth_; }
    int stripHeight() const { return stripHeight_; }

    // Emits selectionChangedSignal.
    virtual void selectionChanged();

    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

    Signal<> selectionChangedSignal;

protected:
    void onPaint(wxPaintEvent& event) override;
    virtual void onKeyDown(wxKeyEvent& event);
    virtual void onMouseMove(wxMouseEvent& event);
    virtual void onLeftDown(wxMouseEvent& event);
    virtual void onLeftDoubleClick(wxMouseEvent& event);
    virtual void onLeftUp(wxMouseEvent& event);
    virtual void onCaptureLost(wxMouseCaptureLostEvent& event);
    virtual void onFocus(wxFocusEvent& event);

private:
    struct Colours;

    void updateLayout();
    // Sets every cell to wanted(cell); refreshes and tells once when any changed.
    template <class Wanted>
    void setAll(Wanted wanted);
    int indexAt(wxPoint point) const;
    void dragTo(int index);
    void updateToolTip();
    void navigate(bool forward);
    // Moves the keyboard cell by step; false when it would leave the strip.
    bool moveFocus(int step);
    Colours paintColours() const;

    std::vector<Item> items_;
    int focusIndex_ = -1;
    int hoverIndex_ = -1;
    int spacing_ = 0;
    int labelMargin_ = 0;
    int borderWidth_ = 1;
    int cellWidth_ = 0;
    int stripHeight_ = 0;
    bool singleSelection_ = false;
    bool dragging_ = false;
    bool dragState_ = false;
};

// A strip choosing one member of an enumeration: one cell per value given,
// labelled with the value's name in the enumeration's name table; single
// mode with no cell on at first. A change emits indexChanged with the cell
// pressed (-1: none), then valueChanged with its member, instead of
// selectionChangedSignal.
template <class Enum>
class EnumToggleButtonStrip : public ItemSelectorStrip {
public:
    EnumToggleButtonStrip(wxWindow* parent, const std::vector<Enum>& values) : ItemSelectorStrip(parent) {
        const EnumNameTable<Enum>& names = EnumNameTable<Enum>::instance();
        for (const Enum value : values) {
            Item cell;
            cell.label = names.nameOf(value);
            cell.value = Variant(static_cast<std::underlying_type_t<Enum>>(value));
            addItem(cell);
        }
        setSingleSelection();
    }

    void selectionChanged() override {
        const int index = selectedIndex();
        const GuardedPtr<EnumToggleButtonStrip> self(this);
        indexChanged.emit(index);
        // A listener may have destroyed the strip.
        if (self.get() == nullptr || index < 0) {
            return;
        }
        valueChanged.emit(static_cast<Enum>(item(index)->value.toUInt64()));
    }

    Signal<int> indexChanged;
    Signal<Enum> valueChanged;
};

}  // namespace vorn::gui::wx
