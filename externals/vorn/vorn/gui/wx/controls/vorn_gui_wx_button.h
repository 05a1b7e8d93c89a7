#pragma once

#include "vorn/gui/wx/controls/vorn_gui_wx_buttonbase.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The toolkit's push button: an icon with a greyed copy for the disabled
// state, a clicked signal and the dark theme's colours. A click with nobody
// on clicked travels on as a button event (to a dialog, for example).
class Button : public ButtonBase, public GuardedObject {
public:
    Button();
    // An empty label makes an icon-only button.
    Button(wxWindow* parent, const Icon& icon, const wxString& label, long style = 0, wxWindowID id = wxID_ANY);
    Button(wxWindow* parent, const wxString& label, long style = 0, wxWindowID id = wxID_ANY);

    Signal<> clicked;

protected:
    virtual void onClicked(wxCommandEvent& event);

private:
    void setIcon(const Icon& icon);
    void applyTheme();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(Button);
};

// The icons of the standard buttons; empty until the program sets them.
Icon& standardOkIcon();
Icon& standardCancelIcon();

// Buttons owned by parent; text-only while their icon is empty.
Button* createStandardButton(wxWindow* parent, const wxString& label, const Icon& icon, wxWindowID id);
Button* createOkButton(wxWindow* parent);
Button* createCancelButton(wxWindow* parent);

}  // namespace vorn::gui::wx
