#include "vorn/gui/wx/menus/vorn_gui_wx_combocommon.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <cctype>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combocolours.h"

namespace vorn::gui::wx {

namespace {

constexpr int hintColour = 17;
constexpr int comboPadding = 8;

void drawArrow(wxDC& dc, const wxRect& button, int clientHeight, const wxColour& colour) {
    const int q = button.width / 4;
    const wxPoint points[] = {{0, 0}, {2 * q, 0}, {q, q}, {0, 0}};
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(4, points, button.x + q, (clientHeight - q) / 2);
}

// The focus moves to the control after (or before) window, as a navigation
// key event to its parent.
void moveFocus(wxWindow& window, bool forward, bool fromTab) {
    if (window.GetParent() == nullptr) {
        return;
    }
    wxNavigationKeyEvent event;
    event.SetDirection(forward);
    event.SetFromTab(fromTab);
    event.SetCurrentFocus(&window);
    event.SetEventObject(&window);
    window.GetParent()->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void paintCombo(wxWindow& window, wxDC& dc, const ComboPicture& picture) {
    const ComboColours colours(window, picture.state);
    const wxSize client = window.GetClientSize();
    dc.SetBackground(wxBrush(colours.background));
    dc.Clear();

    const bool showHint = picture.text.empty();
    const wxString& text = showHint ? picture.hint : picture.text;
    dc.SetFont(window.GetFont());
    dc.SetTextForeground(showHint ? getThemeColour(hintColour) : colours.text);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, dc.GetCharWidth(), (client.y - extent.y) / 2);

    const wxRect button(client.x - picture.buttonWidth, 0, picture.buttonWidth, client.y);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.button));
    dc.DrawRectangle(button);

    if (window.GetBorder() != wxBORDER_NONE) {
        dc.SetPen(wxPen(colours.frame, 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(client));
    }
    drawArrow(dc, button, client.y, colours.arrow);
}

int comboFocusAndHoverState(wxWindow& window) {
    int state = 0;
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus != nullptr && (focus == &window || window.IsDescendant(const_cast<wxWindow*>(focus)))) {
        state |= ComboFocused;
    }
    if (window.IsShownOnScreen() && window.GetScreenRect().Contains(wxGetMousePosition())) {
        state |= ComboHovered;
    }
    return state;
}

bool handleComboTab(wxWindow& window, const wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_TAB) {
        return false;
    }
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT) {
        moveFocus(window, modifiers == wxMOD_NONE, true);
    }
    return true;
}

void activateOrMoveOn(wxWindow& window, const Signal<>& activated) {
    if (activated.impl()->hasLiveSlots()) {
        activated.emit();
    } else {
        moveFocus(window, true, false);
    }
}

bool isTypeAheadCharacter(int unicode) {
    return unicode >= 0 && unicode <= 255 && std::isprint(unicode) != 0;
}

wxSize comboBestSize(wxWindow& window, int widestTextWidth) {
    const int arrow = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_ARROW_X, &window));
    const int width =
        static_cast<int>(scaleToDpi(&window, static_cast<unsigned>(arrow))) + comboPadding + widestTextWidth;
    return {width, defaultFontHeight() + comboPadding};
}

}  // namespace vorn::gui::wx
