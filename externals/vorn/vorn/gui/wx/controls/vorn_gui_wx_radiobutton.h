#pragma once

#include <wx/radiobut.h>

#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// A radio button that reports through signals: clicked and userValueChanged
// after a click (the event still travels on), valueChanged when the program
// changed the value.
class RadioButton : public wxRadioButton {
public:
    RadioButton(wxWindow* parent, const wxString& label, long style = 0);

    void SetValue(bool value) override;
    bool Enable(bool enable = true) override;

    Signal<> clicked;
    Signal<bool> userValueChanged;
    Signal<bool> valueChanged;

protected:
    virtual void onRadioButton(wxCommandEvent& event);
};

}  // namespace vorn::gui::wx
