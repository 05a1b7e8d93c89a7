#pragma once

#include <wx/checkbox.h>

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn {
class SettingsProperty;
}

namespace vorn::gui::wx {

// A check box that reports through signals: clicked when the user changed
// it, valueChanged when the program did (only for a real change).
class CheckBox : public wxCheckBox, public GuardedObject {
public:
    CheckBox(wxWindow* parent, const wxString& label, long style = 0);

    // A binding of the box's state to the settings key.
    std::shared_ptr<SettingsProperty> valueSetting(const String& key);

    void SetValue(bool value) override;

    // Argument: true when checked.
    Signal<bool> clicked;
    Signal<bool> valueChanged;

protected:
    void DoSet3StateValue(wxCheckBoxState state) override;
    virtual void onCheckBox(wxCommandEvent& event);

private:
    void applyState(wxCheckBoxState state);

    // The native setter calls SetValue on its way; that call goes straight through.
    bool applying_ = false;
};

}  // namespace vorn::gui::wx
