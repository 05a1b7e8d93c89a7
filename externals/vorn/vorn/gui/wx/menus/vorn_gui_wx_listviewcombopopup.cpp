#include "vorn/gui/wx/menus/vorn_gui_wx_listviewcombopopup.h"

#include <wx/dc.h>

#include <algorithm>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

namespace {

constexpr int windowColour = 5;
constexpr int windowTextColour = 8;
constexpr int greyTextColour = 17;

}  // namespace

void ListViewComboPopup::Init() {
    current_ = -1;
    hover_ = -1;
}

bool ListViewComboPopup::Create(wxWindow* parent) {
    const bool created = wxListBox::Create(parent, 1, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                                           wxDefaultValidator, "listBox");
    if (App::instance() != nullptr && App::isDarkTheme()) {
        SetBackgroundColour(getThemeColour(windowColour));
        SetForegroundColour(getThemeColour(windowTextColour));
    }
    Bind(wxEVT_MOTION, &ListViewComboPopup::onMotion, this);
    Bind(wxEVT_LEFT_DOWN, &ListViewComboPopup::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &ListViewComboPopup::onLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &ListViewComboPopup::onKeyDown, this);
    return created;
}

void ListViewComboPopup::SetStringValue(const wxString& text) {
    SetStringSelection(text);
    current_ = GetSelection();
}

wxString ListViewComboPopup::GetStringValue() const {
    return current_ >= 0 && current_ < static_cast<int>(GetCount()) ? GetString(static_cast<unsigned>(current_))
                                                                    : wxString();
}

bool ListViewComboPopup::FindItem(const wxString&, wxString*) {
    return true;
}

wxSize ListViewComboPopup::GetAdjustedSize(int minWidth, int, int maxHeight) {
    const wxSize best = GetBestSize();
    return {std::max(minWidth, best.x), std::min(best.y, maxHeight)};
}

void ListViewComboPopup::PaintComboControl(wxDC& dc, const wxRect& rect) {
    wxComboCtrl* combo = GetComboCtrl();
    if (current_ >= 0 || combo == nullptr || combo->GetHint().empty()) {
        wxComboPopup::PaintComboControl(dc, rect);
        return;
    }
    combo->PrepareBackground(dc, rect, 0);
    dc.SetFont(combo->GetFont());
    dc.SetTextForeground(getThemeColour(greyTextColour));
    dc.DrawText(combo->GetHint(), rect.x + combo->GetMargins().x, rect.y + (rect.height - dc.GetCharHeight()) / 2);
}

void ListViewComboPopup::selectIndex(int n) {
    current_ = n < static_cast<int>(GetCount()) ? std::max(n, -1) : current_;
    SetSelection(current_);
}

void ListViewComboPopup::onMotion(wxMouseEvent& event) {
    const int item = HitTest(event.GetPosition());
    if (item != wxNOT_FOUND) {
        SetSelection(item);
        hover_ = item;
    }
    event.Skip();
}

void ListViewComboPopup::onLeftDown(wxMouseEvent& event) {
    // A press with no motion before it (a touch) takes the entry under it;
    // a press beside every entry keeps the taken one.
    const int item = HitTest(event.GetPosition());
    if (item != wxNOT_FOUND) {
        hover_ = item;
    }
    if (hover_ >= 0) {
        selectIndex(hover_);
    }
}

void ListViewComboPopup::onLeftUp(wxMouseEvent&) {
    take();
}

void ListViewComboPopup::take() {
    Dismiss();
    chosen.emit();
}

void ListViewComboPopup::onKeyDown(wxKeyEvent& event) {
    if (event.GetModifiers() != wxMOD_NONE) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // Enter before any entry was pointed at keeps the taken one.
            if (hover_ >= 0) {
                selectIndex(hover_);
            }
            take();
            break;
        case WXK_UP:
            hoverStep(-1);
            break;
        case WXK_DOWN:
            hoverStep(1);
            break;
        default:
            event.Skip();
    }
}

void ListViewComboPopup::hoverStep(int step) {
    const int count = static_cast<int>(GetCount());
    if (count == 0) {
        return;
    }
    const int next = std::min(std::max(0, GetSelection() + step), count - 1);
    SetSelection(next);
    hover_ = next;
}

}  // namespace vorn::gui::wx
