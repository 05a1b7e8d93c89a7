#pragma once

#include <wx/hyperlink.h>

#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// A text link. With a slot on clicked a click runs the slot only; without
// one the link's own action (opening its URL) runs.
class Hyperlink : public wxGenericHyperlinkCtrl, public GuardedObject {
public:
    Hyperlink(wxWindow* parent, const wxString& label);

    Signal<> clicked;

protected:
    virtual void onHyperlink(wxHyperlinkEvent& event);
};

}  // namespace vorn::gui::wx
