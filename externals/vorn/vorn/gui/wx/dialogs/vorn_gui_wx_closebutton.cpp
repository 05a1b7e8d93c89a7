#include "vorn/gui/wx/dialogs/vorn_gui_wx_closebutton.h"

#include "vorn/gui/wx/controls/vorn_gui_wx_button.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"

namespace vorn::gui::wx {

namespace {

// A cross in a 16 x 16 box.
constexpr const char* crossPath =
    "M 4.7089844,3.2949219 3.2929688,4.7050781 6.5878906,8 3.2929688,11.291016 4.7089844,12.707031 8,9.4121094 "
    "11.294922,12.707031 12.705078,11.291016 9.4140625,8 12.705078,4.7050781 11.294922,3.2949219 8,6.5859375 Z";

}  // namespace

Button* makeCloseButton(wxWindow* parent, const wxColour& crossColour, const wxSize& size) {
    auto* button = new Button(parent, makePathIcon(crossPath, crossColour), wxString(), wxBORDER_NONE);
    const wxSize scaled = scaleSizeToDpi(parent, size);
    button->SetMinSize(scaled);
    button->SetSize(scaled);
    return button;
}

}  // namespace vorn::gui::wx
