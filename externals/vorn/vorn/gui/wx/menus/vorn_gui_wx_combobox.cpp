#include "vorn/gui/wx/menus/vorn_gui_wx_combobox.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combocolours.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combocommon.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combomatching.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_listviewcombopopup.h"

namespace vorn::gui::wx {

namespace {

constexpr int windowColour = 5;
constexpr int windowTextColour = 8;

// The box is always read-only: the user picks, never types, an entry.
long comboStyle(long style) {
    return App::adjustControlBorder(style) | wxTE_PROCESS_ENTER | wxCB_READONLY;
}

// One wheel accumulator for every combo box of this kind.
int wheelAccumulator = 0;

}  // namespace

ComboBox::ComboBox(wxWindow* parent, long style)
    : wxComboCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, comboStyle(style), wxDefaultValidator,
                  "comboBox") {
    init();
}

ComboBox::ComboBox(wxWindow* parent, const String& value, const std::vector<String>& items, long style)
    : ComboBox(parent, style) {
    append(items);
    SetValue(toWxString(value));
    reconcile();
}

void ComboBox::init() {
    if (App::isDarkTheme()) {
        SetBackgroundColour(getThemeColour(windowColour));
        SetForegroundColour(getThemeColour(windowTextColour));
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &ComboBox::onPaint, this);
    }
    popup_ = new ListViewComboPopup;
    SetPopupControl(popup_);
    popup_->SetBackgroundColour(GetBackgroundColour());
    popup_->SetForegroundColour(GetForegroundColour());
    popup_->chosen.connect([this] { reconcile(); }, this);

    Bind(wxEVT_TEXT, &ComboBox::onText, this);
    Bind(wxEVT_MOUSEWHEEL, &ComboBox::onWheel, this);
    Bind(wxEVT_KEY_DOWN, &ComboBox::onKeyDown, this);
    Bind(wxEVT_CHAR, &ComboBox::onChar, this);
    Bind(wxEVT_LEAVE_WINDOW, &ComboBox::onLeave, this);
    if (GetButton() != nullptr) {
        GetButton()->Bind(wxEVT_LEAVE_WINDOW, &ComboBox::onLeave, this);
    }
    SetBackgroundColour(getThemeColour(windowColour));
    repaintRequest.connect(
        [this] {
            Refresh();
            Update();
        },
        this);
    postRepaint();
}

void ComboBox::postRepaint() {
    App::postToMainThread(repaintRequest.shared());
}

void ComboBox::setSelection(int n) {
    if (n == popup_->currentIndex()) {
        return;
    }
    if (n < 0) {
        popup_->selectIndex(-1);
        SetText(wxString());
    } else if (n < getCount()) {
        popup_->selectIndex(n);
        SetText(popup_->GetStringValue());
    } else {
        return;
    }
    reconcile();
}

int ComboBox::getSelection() const {
    return popup_->currentIndex();
}

String ComboBox::getString(int n) const {
    return n >= 0 && n < getCount() ? fromWxString(popup_->GetString(static_cast<unsigned>(n))) : String();
}

int ComboBox::getCount() const {
    return static_cast<int>(popup_->GetCount());
}

wxClientData* ComboBox::getClientObject(int n) const {
    if (!popup_->HasClientObjectData() || n < 0 || n >= getCount()) {
        return nullptr;
    }
    return popup_->GetClientObject(static_cast<unsigned>(n));
}

wxItemContainer& ComboBox::itemContainer() {
    return *popup_;
}

bool ComboBox::setValue(const String& text) {
    popup_->SetStringValue(toWxString(text));
    SetText(popup_->GetStringValue());
    const bool changed = popup_->currentIndex() != cachedSelection_;
    cachedSelection_ = popup_->currentIndex();
    return changed;
}

void ComboBox::selectText(const String& text) {
    if (setValue(text)) {
        onSelectionChanged(cachedSelection_);
    }
}

void ComboBox::clear() {
    popup_->Clear();
    popup_->selectIndex(-1);
    selectText(String());
}

void ComboBox::append(const std::vector<String>& items) {
    for (const String& item : items) {
        popup_->Append(toWxString(item));
    }
}

void ComboBox::selectByText(const String& text) {
    const int index = closestEntry({getCount(), [this](int i) { return getString(i); }}, text);
    if (index >= 0) {
        setSelection(index);
    }
}

void ComboBox::selectByFirstChar(char16_t first) {
    const int index = entryByFirstChar({getCount(), [this](int i) { return getString(i); }}, first, getSelection());
    if (index >= 0) {
        setSelection(index);
    }
}

void ComboBox::selectNextWrapping() {
    if (getCount() > 0) {
        setSelection((getSelection() + 1) % getCount());
    }
}

void ComboBox::enableDoubleClickCycling() {
    if (doubleClickBound_) {
        Unbind(wxEVT_LEFT_DCLICK, &ComboBox::onDoubleClick, this);
    }
    Bind(wxEVT_LEFT_DCLICK, &ComboBox::onDoubleClick, this);
    doubleClickBound_ = true;
}

void ComboBox::onDoubleClick(wxMouseEvent&) {
    selectNextWrapping();
}

void ComboBox::setHint(const String& text) {
    hintText_ = text;
    SetHint(toWxString(text));
    Refresh();
}

wxSize ComboBox::bestSize() {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    int widest = 0;
    for (int i = 0; i < getCount(); ++i) {
        widest = std::max(widest, dc.GetTextExtent(toWxString(getString(i))).x);
    }
    return comboBestSize(*this, widest);
}

void ComboBox::applyBestMinSize() {
    SetMinSize(bestSize());
}

void ComboBox::fitToEntries() {
    SetInitialSize(bestSize());
}

bool ComboBox::Show(bool show) {
    const bool changed = wxComboCtrl::Show(show);
    if (show) {
        postRepaint();
    }
    return changed;
}

void ComboBox::reconcile() {
    const int index = popup_->currentIndex();
    if (index != cachedSelection_) {
        cachedSelection_ = index;
        onSelectionChanged(index);
    }
}

void ComboBox::onSelectionChanged(int index) {
    announceSelection(*this, index);
}

void ComboBox::moveSelection(int steps) {
    if (getCount() == 0 || steps == 0) {
        return;
    }
    setSelection(std::clamp(getSelection() + steps, 0, getCount() - 1));
}

void ComboBox::onText(wxCommandEvent& event) {
    reconcile();
    event.Skip();
}

void ComboBox::onWheel(wxMouseEvent& event) {
    moveSelection(wheelSteps(wheelAccumulator, event.GetWheelRotation(), event.GetWheelDelta()));
}

void ComboBox::onChar(wxKeyEvent& event) {
    if (isTypeAheadCharacter(event.GetUnicodeKey())) {
        selectByFirstChar(static_cast<char16_t>(event.GetUnicodeKey()));
    }
    event.Skip();
}

void ComboBox::onKeyDown(wxKeyEvent& event) {
    if (handleComboTab(*this, event)) {
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (IsPopupShown()) {
                setSelection(popup_->GetSelection());
                HidePopup(true);
                return;
            }
            activated.emit();
            return;
        case WXK_UP:
            moveSelection(-1);
            return;
        case WXK_DOWN:
            if (event.GetModifiers() == wxMOD_ALT) {
                Popup();
            } else {
                moveSelection(1);
            }
            return;
        default:
            event.Skip();
    }
}

void ComboBox::onLeave(wxMouseEvent& event) {
    postRepaint();
    Refresh();
    event.Skip();
}

void ComboBox::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    ComboPicture picture;
    picture.text = GetValue();
    picture.hint = toWxString(hintText_);
    picture.state = comboFocusAndHoverState(*this) | (IsPopupShown() ? ComboPopupOpen : 0);
    picture.buttonWidth = GetButtonSize().x;
    paintCombo(*this, dc, picture);
}

}  // namespace vorn::gui::wx
