#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbutton.h"

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"

#include <wx/settings.h>

#include <string_view>

namespace vorn::gui::wx {

namespace {

// Arrows in a 10 x 5 box in the button text colour, made once and shared.
Icon arrowIcon(std::string_view path) {
    return makePathIconInBox(path, 0, 0, 10, 5, getThemeColour(wxSYS_COLOUR_BTNTEXT));
}

const Icon& upArrow() {
    static const Icon icon = arrowIcon("M 8,4 H 2 L 5,1 Z");
    return icon;
}

const Icon& downArrow() {
    static const Icon icon = arrowIcon("M 2,1 H 8 L 5,4 Z");
    return icon;
}

Button* makeArrow(SpinButton* parent, const Icon& icon, int step) {
    auto* button = new Button(parent, icon, wxString(), 0, wxID_ANY);
    button->SetMinSize(scaleSizeToDpi(parent, wxSize(16, 5)));
    button->clicked.connect([parent, step] { parent->spun.emit(step); }, parent);
    return button;
}

}  // namespace

SpinButton::SpinButton(wxWindow* parent, long style)
    : Panel(parent, style), upButton_(makeArrow(this, upArrow(), +1)), downButton_(makeArrow(this, downArrow(), -1)) {
    auto* sizer = new BoxSizer(wxVERTICAL, 0);
    sizer->Add(upButton_, 1, wxEXPAND);
    sizer->Add(downButton_, 1, wxEXPAND);
    SetSizer(sizer);
}

void SpinButton::setFocusPolicy(int policy) {
    if (policy == -1) {
        policy = 0;
    }
    upButton_->setAcceptsFocus(policy == 0);
    downButton_->setAcceptsFocus(policy == 0);
    Panel::setFocusPolicy(policy);
}

}  // namespace vorn::gui::wx
