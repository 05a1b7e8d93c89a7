#include "vorn/gui/wx/menus/vorn_gui_wx_scrolledmenu.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_transientwindow.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

constexpr unsigned entryHeightAt96 = 24;
constexpr unsigned gutterWidthAt96 = 30;
constexpr unsigned minimumWidthAt96 = 268;
constexpr unsigned widthPaddingAt96 = 42;
constexpr int labelGap = 8;

// The highlight's colours: fill top and bottom, inner line top and bottom,
// outline; light theme first.
struct HighlightColours {
    wxColour fillTop, fillBottom, innerTop, innerBottom, outline;
};

const HighlightColours& highlightColours() {
    static const HighlightColours light{
        {229, 239, 249, 210}, {199, 222, 249, 210}, {234, 241, 249, 210}, {229, 239, 249, 210}, {118, 163, 219, 230}};
    static const HighlightColours dark{
        {51, 51, 52, 210}, {51, 51, 52, 210}, {51, 51, 52, 210}, {51, 51, 52, 210}, {51, 51, 52, 230}};
    return App::isDarkTheme() ? dark : light;
}

int scrollBarWidth(wxWindow* window) {
    return std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window));
}

}  // namespace

struct ScrolledMenuPanel::Colours {
    wxColour background, text, gutterDark, gutterLight;
    int gutter = 0;
};

ScrolledMenuPanel::ScrolledMenuPanel(ScrolledMenu& menu)
    : wxScrolled<wxWindow>(&menu, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE | wxWANTS_CHARS,
                           "panel"),
      menu_(menu), entryHeight_(static_cast<int>(scaleToDpi(this, entryHeightAt96))) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(1, entryHeight_);
    SetBackgroundColour(getThemeColour(15));
    SetForegroundColour(getThemeColour(18));
    Bind(wxEVT_PAINT, &ScrolledMenuPanel::onPaint, this);
    Bind(wxEVT_SIZE, &ScrolledMenuPanel::onSize, this);
}

void ScrolledMenuPanel::addEntry(ScrolledMenuEntry entry) {
    entries_.push_back(std::move(entry));
    updateVirtualSize();
}

int ScrolledMenuPanel::preferredWidth() {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    int width = static_cast<int>(scaleToDpi(this, minimumWidthAt96));
    const int padding = scrollBarWidth(this) + static_cast<int>(scaleToDpi(this, widthPaddingAt96));
    for (const ScrolledMenuEntry& entry : entries_) {
        width = std::max(width, dc.GetTextExtent(toWxString(entry.label)).x + padding);
    }
    return width;
}

void ScrolledMenuPanel::updateVirtualSize() {
    SetVirtualSize(GetClientSize().x - scrollBarWidth(this), count() * entryHeight_);
}

void ScrolledMenuPanel::activate(int index) {
    if (index < 0 || index >= count() || !entries_[static_cast<std::size_t>(index)].action) {
        return;
    }
    // The action may close or destroy the menu.
    const GuardedPtr<ScrolledMenuPanel> self(this);
    const std::function<void()> action = entries_[static_cast<std::size_t>(index)].action;
    action();
    if (self) {
        menu_.dismiss();
    }
}

void ScrolledMenuPanel::setCurrent(int index) {
    current_ = index;
    if (index != highlighted_) {
        highlighted_ = index;
        Refresh();
    }
    if (current_ >= 0) {
        scrollIntoView(current_);
    }
}

void ScrolledMenuPanel::setCurrentClamped(int index) {
    setCurrent(count() == 0 ? -1 : std::clamp(index, 0, count() - 1));
}

int ScrolledMenuPanel::hitTest(wxPoint point) const {
    const int y = CalcUnscrolledPosition(point).y;
    const int index = y >= 0 ? y / entryHeight_ : -1;
    return index < count() ? index : -1;
}

void ScrolledMenuPanel::hover(int index) {
    const bool changed = index != mouseEntry_;
    mouseEntry_ = index;
    if (index >= 0) {
        current_ = index;
    }
    if (changed && index != highlighted_) {
        highlighted_ = index;
        Refresh();
    }
}

bool ScrolledMenuPanel::handleMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const int hit = hitTest(event.GetPosition());
    if (type == wxEVT_MOTION) {
        hover(hit);
        if (hit != pressed_) {
            pressed_ = -1;
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        hover(-1);
    } else if (type == wxEVT_LEFT_DOWN) {
        hover(hit);
        pressed_ = hit;
    } else if (type == wxEVT_LEFT_UP) {
        // Released over another entry than the pressed one: nothing is chosen.
        const int pressed = std::exchange(pressed_, -1);
        if (pressed >= 0 && pressed == hit) {
            activate(pressed);
        }
    } else {
        event.Skip();
        return false;
    }
    return true;
}

void ScrolledMenuPanel::handleKey(wxKeyEvent& event) {
    const int page = std::max(1, GetClientSize().y / entryHeight_);
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (highlighted_ >= 0) {
                activate(highlighted_);
            }
            break;
        case WXK_END:
            setCurrentClamped(count() - 1);
            break;
        case WXK_HOME:
            setCurrentClamped(0);
            break;
        case WXK_UP:
            setCurrentClamped(current_ - 1);
            break;
        case WXK_DOWN:
            setCurrentClamped(current_ + 1);
            break;
        case WXK_PAGEUP:
            setCurrentClamped(current_ - page);
            break;
        case WXK_PAGEDOWN:
            setCurrentClamped(current_ + page);
            break;
        default:
            event.Skip();
    }
}

void ScrolledMenuPanel::scrollIntoView(int index) {
    const int clientHeight = GetClientSize().y;
    const int top = index * entryHeight_;
    const int height = std::min(entryHeight_, clientHeight);
    const int viewTop = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    int newTop = viewTop;
    if (top < viewTop) {
        newTop = top;
    } else if (top + height > viewTop + clientHeight) {
        newTop = top + height - clientHeight;
    }
    if (newTop != viewTop) {
        // Whole entries: round up so that the bottom edge shows.
        Scroll(-1, (newTop + entryHeight_ - 1) / entryHeight_);
    }
}

void ScrolledMenuPanel::onSize(wxSizeEvent& event) {
    updateVirtualSize();
    event.Skip();
}

ScrolledMenuPanel::Colours ScrolledMenuPanel::colours() const {
    Colours colours;
    colours.background = getThemeColour(4);
    colours.text = getThemeColour(7);
    colours.gutterDark = blendColours(getThemeColour(4), getThemeColour(16), 0.25);
    colours.gutterLight = getThemeColour(20);
    colours.gutter = static_cast<int>(scaleToDpi(const_cast<ScrolledMenuPanel*>(this), gutterWidthAt96));
    return colours;
}

void ScrolledMenuPanel::drawGutter(wxDC& dc, const Colours& colours, int top, int height) const {
    dc.SetPen(wxPen(colours.gutterDark));
    dc.DrawLine(colours.gutter, top, colours.gutter, top + height);
    dc.SetPen(wxPen(colours.gutterLight));
    dc.DrawLine(colours.gutter + 1, top, colours.gutter + 1, top + height);
}

void ScrolledMenuPanel::updateHighlightBitmap(const Colours& colours) {
    const wxSize size(GetClientSize().x - 4, entryHeight_ - 3);
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    if (!highlightBitmap_.IsOk() || highlightBitmap_.GetWidth() < size.x || highlightBitmap_.GetHeight() < size.y) {
        highlightBitmap_.Create(size, 24);
    }
    wxMemoryDC dc(highlightBitmap_);
    dc.SetBackground(wxBrush(colours.background));
    dc.Clear();
    // The bitmap is drawn 2 pixels right of the row's start.
    Colours shifted = colours;
    shifted.gutter -= 2;
    drawGutter(dc, shifted, 0, size.y);

    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    const HighlightColours& c = highlightColours();
    const double w = size.x;
    const double h = size.y;
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 2, 0, h - 2, c.fillTop, c.fillBottom));
    gc->DrawRectangle(2, 2, w - 4, h - 4);
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->SetPen(
        gc->CreatePen(wxGraphicsPenInfo().Width(1).LinearGradient(0, 1.5, 0, h - 1.5, c.innerTop, c.innerBottom)));
    gc->DrawRoundedRectangle(1.5, 1.5, w - 3, h - 3, 1);
    gc->SetPen(wxPen(c.outline, 1));
    gc->DrawRoundedRectangle(0.5, 0.5, w - 1, h - 1, 2);
}

void ScrolledMenuPanel::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    const Colours colours = this->colours();
    const int clientWidth = GetClientSize().x;
    dc.SetFont(GetFont());
    dc.SetTextForeground(colours.text);
    if (highlighted_ >= 0) {
        updateHighlightBitmap(colours);
    }
    const int textOffset = (entryHeight_ - dc.GetTextExtent("A").y) / 2;
    const auto fillRow = [&](int y) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colours.background));
        dc.DrawRectangle(0, y, clientWidth + 2, entryHeight_);
    };
    for (int i = 0; i < count(); ++i) {
        const ScrolledMenuEntry& entry = entries_[static_cast<std::size_t>(i)];
        const int y = i * entryHeight_;
        fillRow(y);
        drawGutter(dc, colours, y, entryHeight_);
        if (i == highlighted_ && highlightBitmap_.IsOk()) {
            dc.DrawBitmap(highlightBitmap_, 2, y + 1);
        }
        if (entry.icon.IsOk()) {
            dc.DrawBitmap(entry.icon, (colours.gutter - entry.icon.GetWidth()) / 2 + 1,
                          y + (entryHeight_ - entry.icon.GetHeight()) / 2, true);
        }
        dc.DrawText(toWxString(entry.label), colours.gutter + labelGap, y + textOffset);
    }
    fillRow(count() * entryHeight_);
    drawGutter(dc, colours, 0, std::max(GetVirtualSize().y, GetClientSize().y) + entryHeight_);
}

ScrolledMenu::ScrolledMenu(wxWindow* parent)
    : TransientFrame(parent, popupStyle), panel_(new ScrolledMenuPanel(*this)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    SetBackgroundColour(getThemeColour(21));
    SetForegroundColour(getThemeColour(18));
}

void ScrolledMenu::addEntry(const String& label, const wxBitmap& icon, std::function<void()> action) {
    panel_->addEntry({label, icon, std::move(action)});
}

void ScrolledMenu::prepare(const wxRect& anchor, int maxVisible) {
    const int height = panel_->entryHeight() * std::min(maxVisible, panel_->count()) + 2;
    const wxSize size(panel_->preferredWidth(), height);
    SetMinSize(size);
    SetSize(size);
    positionPopup(this, height, anchor);
}

void ScrolledMenu::popup() {
    Show(true);
}

int ScrolledMenu::filterMouseEvent(wxMouseEvent& event) {
    if (event.GetEventObject() != panel_) {
        return -1;
    }
    return panel_->handleMouse(event) ? 1 : -1;
}

int ScrolledMenu::filterKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_TAB) {
        dismiss();
        return -1;
    }
    panel_->handleKey(event);
    return 1;
}

int ScrolledMenu::filterKeyUp(wxKeyEvent&) {
    return 1;
}

}  // namespace vorn::gui::wx
