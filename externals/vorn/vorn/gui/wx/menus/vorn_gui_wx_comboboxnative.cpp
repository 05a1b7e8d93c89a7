#include "vorn/gui/wx/menus/vorn_gui_wx_comboboxnative.h"

#include <algorithm>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combocommon.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combomatching.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

ComboBoxNative::ComboBoxNative(wxWindow* parent, long style)
    : wxComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, style, wxDefaultValidator,
                 "comboBox") {
    Bind(wxEVT_COMBOBOX, &ComboBoxNative::onComboBox, this);
    Bind(wxEVT_TEXT_ENTER, &ComboBoxNative::onTextEnter, this);
    Bind(wxEVT_KEY_DOWN, &ComboBoxNative::onKeyDown, this);
    Bind(wxEVT_CHAR, &ComboBoxNative::onChar, this);
    Bind(wxEVT_LEAVE_WINDOW, &ComboBoxNative::onLeave, this);
}

void ComboBoxNative::setSelection(int n) {
    if (n < static_cast<int>(GetCount())) {
        SetSelection(std::max(n, -1));
        reconcile();
    }
}

wxClientData* ComboBoxNative::getClientObject(int n) const {
    if (!HasClientObjectData() || n < 0 || n >= static_cast<int>(GetCount())) {
        return nullptr;
    }
    return GetClientObject(static_cast<unsigned>(n));
}

void ComboBoxNative::append(const std::vector<String>& items) {
    for (const String& item : items) {
        Append(toWxString(item));
    }
}

void ComboBoxNative::clear() {
    Clear();
    ChangeValue(wxString());
    reconcile();
}

void ComboBoxNative::setText(const String& text) {
    SetValue(toWxString(text));
    reconcile();
}

void ComboBoxNative::setTextQuietly(const String& text) {
    SetValue(toWxString(text));
    cachedSelection_ = GetSelection();
}

String ComboBoxNative::entryText(int i) const {
    return fromWxString(GetString(static_cast<unsigned>(i)));
}

void ComboBoxNative::selectByText(const String& text) {
    const int index = closestEntry({static_cast<int>(GetCount()), [this](int i) { return entryText(i); }}, text);
    if (index >= 0) {
        setSelection(index);
    }
}

void ComboBoxNative::selectByFirstChar(char16_t first) {
    const int index =
        entryByFirstChar({static_cast<int>(GetCount()), [this](int i) { return entryText(i); }}, first, GetSelection());
    if (index >= 0) {
        setSelection(index);
    }
}

void ComboBoxNative::reconcile() {
    const int index = GetSelection();
    if (index != cachedSelection_) {
        cachedSelection_ = index;
        onSelectionChanged(index);
    }
}

void ComboBoxNative::onSelectionChanged(int index) {
    announceSelection(*this, index);
}

void ComboBoxNative::onComboBox(wxCommandEvent& event) {
    const GuardedPtr<ComboBoxNative> self(this);
    reconcile();
    if (self) {
        Refresh();
        event.Skip();
    }
}

void ComboBoxNative::onTextEnter(wxCommandEvent&) {
    activateOrMoveOn(*this, activated);
}

void ComboBoxNative::onChar(wxKeyEvent& event) {
    if (HasFlag(wxCB_READONLY) && isTypeAheadCharacter(event.GetUnicodeKey())) {
        selectByFirstChar(static_cast<char16_t>(event.GetUnicodeKey()));
    }
    event.Skip();
}

void ComboBoxNative::onKeyDown(wxKeyEvent& event) {
    if (handleComboTab(*this, event)) {
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            activated.emit();
            return;
        case WXK_UP:
            if (GetCount() > 0) {
                setSelection(std::max(GetSelection() - 1, 0));
            }
            return;
        default:
            event.Skip();
    }
}

void ComboBoxNative::onLeave(wxMouseEvent& event) {
    Refresh();
    event.Skip();
}

}  // namespace vorn::gui::wx
