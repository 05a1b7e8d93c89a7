#include "vorn/gui/wx/controls/vorn_gui_wx_itemselectorstrip.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

struct ItemSelectorStrip::Colours {
    wxColour background;
    wxColour text;
    wxColour selected;
    wxColour hover;
    wxColour hoverSelected;
    wxColour border;
};

ItemSelectorStrip::ItemSelectorStrip(wxWindow* parent) : Panel(parent, wxWANTS_CHARS) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_KEY_DOWN, &ItemSelectorStrip::onKeyDown, this);
    Bind(wxEVT_MOTION, &ItemSelectorStrip::onMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &ItemSelectorStrip::onMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &ItemSelectorStrip::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &ItemSelectorStrip::onLeftDoubleClick, this);
    Bind(wxEVT_LEFT_UP, &ItemSelectorStrip::onLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ItemSelectorStrip::onCaptureLost, this);
    Bind(wxEVT_SET_FOCUS, &ItemSelectorStrip::onFocus, this);
    Bind(wxEVT_KILL_FOCUS, &ItemSelectorStrip::onFocus, this);
}

ItemSelectorStrip::~ItemSelectorStrip() {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

// ---- cells -----------------------------------------------------------------

void ItemSelectorStrip::addItem(const Item& item) {
    items_.push_back(item);
    items_.back().index = count() - 1;
    updateLayout();
}

void ItemSelectorStrip::updateLayout() {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    spacing_ = (2 * dc.GetCharWidth()) / 3;
    labelMargin_ = dc.GetCharHeight();
    borderWidth_ = 1;
    stripHeight_ = dc.GetCharHeight() + 2 * spacing_ + 2 * borderWidth_;
    int widest = 0;
    for (const Item& item : items_) {
        widest = std::max(widest, dc.GetTextExtent(toWxString(item.label)).x);
    }
    cellWidth_ = widest + labelMargin_ + borderWidth_ + 2;
    const wxSize minimum(borderWidth_ + count() * cellWidth_, stripHeight_);
    SetMinSize(minimum);
    CacheBestSize(minimum);
    SetMaxSize(wxSize(-1, stripHeight_));
}

bool ItemSelectorStrip::isValidIndex(int index) const {
    return index >= 0 && index < count();
}

ItemSelectorStrip::Item* ItemSelectorStrip::item(int index) {
    return isValidIndex(index) ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

const ItemSelectorStrip::Item* ItemSelectorStrip::item(int index) const {
    return isValidIndex(index) ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

int ItemSelectorStrip::indexAt(wxPoint point) const {
    if (cellWidth_ <= 0 || point.x < 0) {
        return -1;
    }
    const int index = point.x / cellWidth_;
    return isValidIndex(index) ? index : -1;
}

ItemSelectorStrip::Item* ItemSelectorStrip::itemAt(wxPoint point) {
    return item(indexAt(point));
}

// ---- selection -------------------------------------------------------------

void ItemSelectorStrip::selectionChanged() {
    selectionChangedSignal.emit();
}

bool ItemSelectorStrip::toggle(int index) {
    Item* cell = item(index);
    if (cell == nullptr) {
        return false;
    }
    if (singleSelection_) {
        setSelected(index, true);
        return true;
    }
    cell->selected = !cell->selected;
    const bool state = cell->selected;
    Refresh();
    selectionChanged();
    return state;
}

bool ItemSelectorStrip::toggleAt(wxPoint point) {
    const int index = indexAt(point);
    if (index < 0) {
        return false;
    }
    focusIndex_ = index;
    return toggle(index);
}

void ItemSelectorStrip::setSelected(int index, bool state) {
    Item* cell = item(index);
    if (cell == nullptr || cell->selected == state) {
        return;
    }
    if (singleSelection_) {
        // The one cell that is on goes off only when another comes on.
        if (!state) {
            return;
        }
        for (Item& other : items_) {
            other.selected = false;
        }
    }
    cell->selected = state;
    Refresh();
    selectionChanged();
}

template <class Wanted>
void ItemSelectorStrip::setAll(Wanted wanted) {
    bool changed = false;
    for (Item& cell : items_) {
        const bool state = wanted(cell);
        changed = changed || cell.selected != state;
        cell.selected = state;
    }
    if (changed) {
        Refresh();
        selectionChanged();
    }
}

void ItemSelectorStrip::selectOnly(int index) {
    setAll([index](const Item& cell) { return cell.index == index; });
}

void ItemSelectorStrip::clearSelection() {
    setAll([](const Item&) { return false; });
}

void ItemSelectorStrip::selectValue(const Variant& value) {
    for (const Item& cell : items_) {
        if (cell.value == value) {
            setSelected(cell.index, true);
        }
    }
}

void ItemSelectorStrip::selectValues(const std::vector<Variant>& values) {
    setAll([&values](const Item& cell) { return std::find(values.begin(), values.end(), cell.value) != values.end(); });
}

std::vector<const ItemSelectorStrip::Item*> ItemSelectorStrip::selectedItems() const {
    std::vector<const Item*> selected;
    for (const Item& cell : items_) {
        if (cell.selected) {
            selected.push_back(&cell);
        }
    }
    return selected;
}

int ItemSelectorStrip::selectedIndex() const {
    const auto found = std::find_if(items_.begin(), items_.end(), [](const Item& cell) { return cell.selected; });
    return found == items_.end() ? -1 : found->index;
}

void ItemSelectorStrip::setSingleSelection() {
    singleSelection_ = true;
    selectOnly(selectedIndex());
}

// ---- mouse -----------------------------------------------------------------

void ItemSelectorStrip::onLeftDown(wxMouseEvent& event) {
    event.Skip();
    // A slot told of the change may destroy the strip.
    const GuardedPtr<ItemSelectorStrip> self(this);
    const bool state = toggleAt(event.GetPosition());
    if (!self) {
        return;
    }
    dragState_ = state;
    dragging_ = true;
    if (!HasCapture()) {
        CaptureMouse();
    }
}

void ItemSelectorStrip::onLeftDoubleClick(wxMouseEvent& event) {
    event.Skip();
    toggleAt(event.GetPosition());
}

void ItemSelectorStrip::onLeftUp(wxMouseEvent& event) {
    event.Skip();
    dragging_ = false;
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void ItemSelectorStrip::onCaptureLost(wxMouseCaptureLostEvent&) {
    dragging_ = false;
}

void ItemSelectorStrip::onMouseMove(wxMouseEvent& event) {
    if (event.Leaving() && !dragging_) {
        hoverIndex_ = -1;
        Refresh();
        return;
    }
    int index = indexAt(event.GetPosition());
    if (index == hoverIndex_) {
        return;
    }
    if (dragging_) {
        // Past either end counts as the cell at that end.
        if (index < 0) {
            index = event.GetPosition().x < 0 ? 0 : count() - 1;
        }
        const GuardedPtr<ItemSelectorStrip> self(this);
        dragTo(index);
        if (!self) {
            return;
        }
    } else {
        hoverIndex_ = index;
    }
    updateToolTip();
    Refresh();
}

// Paints the state of the first cell onto every cell crossed.
void ItemSelectorStrip::dragTo(int index) {
    if (singleSelection_) {
        hoverIndex_ = index;
        toggle(index);
        return;
    }
    const GuardedPtr<ItemSelectorStrip> self(this);
    const int step = index > hoverIndex_ ? 1 : -1;
    for (int cell = hoverIndex_; cell != index; cell += step) {
        setSelected(cell, dragState_);
        if (!self) {
            return;
        }
    }
    setSelected(index, dragState_);
    if (self) {
        hoverIndex_ = index;
    }
}

void ItemSelectorStrip::updateToolTip() {
    const Item* cell = item(hoverIndex_);
    if (cell != nullptr && !cell->toolTip.isEmpty()) {
        SetToolTip(toWxString(cell->toolTip));
    } else {
        UnsetToolTip();
    }
}

void ItemSelectorStrip::onFocus(wxFocusEvent& event) {
    Refresh();
    event.Skip();
}

// ---- keyboard --------------------------------------------------------------

void ItemSelectorStrip::navigate(bool forward) {
    wxNavigationKeyEvent navigation;
    navigation.SetDirection(forward);
    navigation.SetFromTab(true);
    navigation.SetEventObject(this);
    GetEventHandler()->ProcessEvent(navigation);
}

bool ItemSelectorStrip::moveFocus(int step) {
    if (focusIndex_ < 0) {
        focusIndex_ = 0;
        Refresh();
        return true;
    }
    if (!isValidIndex(focusIndex_ + step)) {
        return false;
    }
    focusIndex_ += step;
    Refresh();
    return true;
}

void ItemSelectorStrip::onKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_TAB:
            navigate(!event.ShiftDown());
            break;
        case WXK_RETURN:
        case WXK_SPACE:
        case WXK_NUMPAD_ENTER:
            if (focusIndex_ < 0) {
                focusIndex_ = 0;
                Refresh();
            }
            toggle(focusIndex_);
            break;
        case WXK_LEFT:
            if (!moveFocus(-1)) {
                navigate(false);
            }
            break;
        case WXK_RIGHT:
            if (!moveFocus(1)) {
                navigate(true);
            }
            break;
        default:
            event.Skip();
    }
}

// ---- painting --------------------------------------------------------------

ItemSelectorStrip::Colours ItemSelectorStrip::paintColours() const {
    Colours colours{backgroundColour(), GetForegroundColour(), getThemeColour(13), getThemeColour(20), {}, {}};
    colours.hoverSelected = blendColours(colours.selected, colours.hover, 0.5);
    colours.border = getThemeColour(HasFocus() ? 13 : 16);
    if (!IsEnabled()) {
        colours.text = getThemeColour(17);
        colours.selected = blendColours(colours.selected, colours.text, 0.5);
        colours.hover = colours.background;
        colours.hoverSelected = colours.selected;
        colours.border = blendColours(colours.border, colours.text, 0.5);
    }
    return colours;
}

void ItemSelectorStrip::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const Colours colours = paintColours();
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(colours.background));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(colours.text);
    dc.SetPen(wxPen(colours.border));
    for (const Item& cell : items_) {
        const bool hovered = cell.index == hoverIndex_;
        wxColour fill = colours.background;
        if (hovered) {
            fill = cell.selected ? colours.hoverSelected : colours.hover;
        } else if (cell.selected) {
            fill = colours.selected;
        }
        const wxRect rect(cell.index * cellWidth_, 0, cellWidth_ + 1, client.y);
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(rect);
        dc.DrawLabel(toWxString(cell.label), rect, wxALIGN_CENTRE);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(client));
    if (HasFocus() && isValidIndex(focusIndex_)) {
        dc.SetPen(wxPen(colours.text));
        dc.DrawRectangle(wxRect(focusIndex_ * cellWidth_, 0, cellWidth_ + 1, client.y));
    }
}

}  // namespace vorn::gui::wx
