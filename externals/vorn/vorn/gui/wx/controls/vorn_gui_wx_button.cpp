#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

// Pulls icon and text together.
constexpr int iconLabelMargin = -3;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(Button, ButtonBase);

Button::Button() {
    Bind(wxEVT_BUTTON, &Button::onClicked, this);
}

Button::Button(wxWindow* parent, const Icon& icon, const wxString& label, long style, wxWindowID id)
    : ButtonBase(parent, id, label, label.empty() ? style | wxBU_NOTEXT : style, "button") {
    Bind(wxEVT_BUTTON, &Button::onClicked, this);
    setIcon(icon);
    applyTheme();
}

Button::Button(wxWindow* parent, const wxString& label, long style, wxWindowID id)
    : ButtonBase(parent, id, label, style, "button") {
    Bind(wxEVT_BUTTON, &Button::onClicked, this);
    applyTheme();
}

void Button::setIcon(const Icon& icon) {
    setIconMember(icon);
    if (!icon.empty()) {
        SetBitmapLabel(icon.getBitmap(this));
        SetBitmapDisabled(icon.disabled(getThemeColour(17)).getBitmap(this));
    }
}

void Button::applyTheme() {
    enableCustomDraw();
    if (bitmaps().data() != nullptr && !GetLabel().empty()) {
        SetBitmapMargins(iconLabelMargin, iconLabelMargin);
    }
    if (App::isDarkTheme()) {
        setNormalForegroundColour(SmartColour(18));
        setNormalBackgroundColour(SmartColour(15));
    }
}

void Button::onClicked(wxCommandEvent& event) {
    if (!clicked.impl()->hasLiveSlots()) {
        event.Skip();
        return;
    }
    clicked.emit();
}

Icon& standardOkIcon() {
    static Icon icon;
    return icon;
}

Icon& standardCancelIcon() {
    static Icon icon;
    return icon;
}

Button* createStandardButton(wxWindow* parent, const wxString& label, const Icon& icon, wxWindowID id) {
    if (icon.empty()) {
        return new Button(parent, label, 0, id);
    }
    return new Button(parent, icon, label, 0, id);
}

Button* createOkButton(wxWindow* parent) {
    return createStandardButton(parent, toWxString(tr("&Ok")), standardOkIcon(), wxID_OK);
}

Button* createCancelButton(wxWindow* parent) {
    return createStandardButton(parent, toWxString(tr("&Cancel")), standardCancelIcon(), wxID_CANCEL);
}

}  // namespace vorn::gui::wx
