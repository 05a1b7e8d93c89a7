#include "vorn/gui/wx/controls/vorn_gui_wx_togglebutton.h"

#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

ToggleButton::ToggleButton(wxWindow* parent, const Icon& icon, const wxString& label)
    : Button(parent, icon, label, 0, wxID_ANY) {}

void ToggleButton::SetValue(bool value) {
    if (value != value_) {
        value_ = value;
        valueChanged.emit(value);
    }
    Refresh();
}

void ToggleButton::onClick() {
    // Slots and handlers may destroy the button.
    const GuardedPtr<ToggleButton> self(this);
    value_ = !value_;
    valueChanged.emit(value_);
    if (!self) {
        return;
    }
    Refresh();
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, GetId());
    event.SetInt(value_ ? 1 : 0);
    event.SetEventObject(this);
    HandleWindowEvent(event);
    if (self) {
        toggled.emit(GetValue());
    }
}

void ToggleButton::Command(wxCommandEvent& event) {
    SetValue(event.GetInt() != 0);
    HandleWindowEvent(event);
}

void ToggleButton::UpdateWindowUI(long flags) {
    Button::UpdateWindowUI(flags);
    const wxWindow* topLevel = wxGetTopLevelParent(this);
    if (!IsShown() || (topLevel != nullptr && wxPendingDelete.Member(topLevel))) {
        return;
    }
    wxUpdateUIEvent event(GetId());
    event.SetEventObject(this);
    if (HandleWindowEvent(event) && event.GetSetChecked()) {
        SetValue(event.GetChecked());
    }
}

}  // namespace vorn::gui::wx
