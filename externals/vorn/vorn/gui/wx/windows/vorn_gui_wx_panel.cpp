#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

#include <wx/dcclient.h>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/signal/vorn_guardedptr.h"
#include "vorn/signal/vorn_messagedelegate.h"

namespace vorn::gui::wx {

namespace {

// Theme colours of the drawn border: lit while focused, a plain line else.
constexpr int focusedBorderColour = 13;
constexpr int borderColour = 16;

}  // namespace

Panel::Panel(wxWindow* parent, long style) : Panel(parent, wxString("panel"), style) {}

Panel::Panel(wxWindow* parent, const wxString& name, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, App::adjustPanelBorder(style), name) {
    initialise();
}

Panel::Panel(wxWindow* parent, int /*ignored*/, long style, const wxString& name) : Panel(parent, name, style) {}

Panel::~Panel() {
    background_.removeObserver(this);
    foreground_.removeObserver(this);
}

void Panel::initialise() {
    applyColours();
    background_.addObserver(this);
    foreground_.addObserver(this);
    Bind(wxEVT_ERASE_BACKGROUND, &Panel::onEraseBackground, this);
    Bind(wxEVT_PAINT, &Panel::onPaint, this);
    if (App* app = App::instance()) {
        app->focusChanged.connect(this, &Panel::onFocusChanged);
    }
}

void Panel::onFocusChanged() {
    updateFocusBorder();
}

wxColour Panel::backgroundColour() const {
    if (useParentBackground_ && GetParent() != nullptr) {
        return GetParent()->GetBackgroundColour();
    }
    return background_.toWxColour();
}

void Panel::setFocusPolicy(int policy) {
    focusPolicy_ = policy;
}

void Panel::updateFocusBorder() {
    if (!themedBorder_) {
        return;
    }
    const bool focused = HasFocus();
    if (focused != focusShown_) {
        focusShown_ = focused;
        Refresh();
    }
}

void Panel::setBackgroundColour(const SmartColour& colour) {
    background_.assign(colour);
    wxPanel::SetBackgroundColour(background_.toWxColour());
    Refresh();
}

void Panel::setForegroundColour(const SmartColour& colour) {
    foreground_.assign(colour);
    wxPanel::SetForegroundColour(foreground_.toWxColour());
    Refresh();
}

bool Panel::SetBackgroundColour(const wxColour& colour) {
    background_.setColour(colourFromWx(colour));
    const bool changed = wxPanel::SetBackgroundColour(background_.toWxColour());
    Refresh();
    return changed;
}

bool Panel::SetForegroundColour(const wxColour& colour) {
    foreground_.setColour(colourFromWx(colour));
    const bool changed = wxPanel::SetForegroundColour(foreground_.toWxColour());
    Refresh();
    return changed;
}

void Panel::colourChanged(IColourSource* /*source*/) {
    applyColours();
    Refresh();
}

void Panel::applyColours() {
    wxPanel::SetBackgroundColour(background_.toWxColour());
    wxPanel::SetForegroundColour(foreground_.toWxColour());
}

void Panel::setPaintHandler(void* object, PaintFunction function) {
    paintObject_ = object;
    paintFunction_ = function;
    Refresh(true);
}

void Panel::setThemedBorder(bool themed) {
    themedBorder_ = themed;
    Refresh();
}

bool Panel::HasFocus() const {
    if (!focusIncludesChildren_) {
        return wxPanel::HasFocus();
    }
    for (const wxWindow* window = FindFocus(); window != nullptr; window = window->GetParent()) {
        if (window == this) {
            return true;
        }
    }
    return false;
}

bool Panel::AcceptsFocus() const {
    return focusPolicy_ == -1 ? wxPanel::AcceptsFocus() : focusPolicy_ == 0;
}

bool Panel::AcceptsFocusFromKeyboard() const {
    return focusPolicy_ == -1 ? wxPanel::AcceptsFocusFromKeyboard() : AcceptsFocus();
}

void Panel::layoutLater() {
    layoutPending_ = true;
    postMessage([panel = GuardedPtr<Panel>(this)] {
        if (Panel* live = panel.get()) {
            live->layoutPending_ = false;
            live->Layout();
        }
    });
}

void Panel::onEraseBackground(wxEraseEvent& event) {
    if (GetBackgroundStyle() == wxBG_STYLE_PAINT) {
        return;
    }
    wxDC* dc = event.GetDC();
    if (dc == nullptr) {
        return;
    }
    dc->SetBackground(wxBrush(backgroundColour()));
    dc->Clear();
}

void Panel::onPaint(wxPaintEvent& event) {
    if (paintFunction_ == nullptr && !themedBorder_) {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(backgroundColour()));
    if (paintFunction_ != nullptr) {
        paintFunction_(paintObject_, dc);
    }
    if (themedBorder_) {
        drawThemedBorder(dc);
    }
}

void Panel::drawThemedBorder(wxDC& dc) const {
    // GTK has no themed non-client frame to light up, so the border is drawn
    // as a one-pixel line along the client area.
    dc.SetPen(wxPen(getThemeColour(focusShown_ ? focusedBorderColour : borderColour)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

void Panel::DoEnable(bool enable) {
    wxPanel::DoEnable(enable);
    Refresh();
}

}  // namespace vorn::gui::wx
