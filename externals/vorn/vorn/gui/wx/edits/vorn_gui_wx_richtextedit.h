#pragma once

#include <wx/richtext/richtextctrl.h>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The toolkit's multi-line rich-text control: reports typing at once and
// commits the text when editing ends (focus loss, close, Destroy, data
// transfer), and follows the theme. GUI thread only.
class RichTextEdit : public wxRichTextCtrl, public GuardedObject {
public:
    RichTextEdit(wxWindow* parent, const String& text = String(), long style = wxRE_MULTILINE);
    RichTextEdit(const RichTextEdit&) = delete;
    RichTextEdit& operator=(const RichTextEdit&) = delete;

    String value() const;
    // Reports a pending change through textCommitted.
    void commit();
    // A log view asks before appending and follows new text only when the
    // end was in view.
    bool isEndVisible() const;
    void showEnd();
    void setAcceptsFocus(bool accepts) { acceptsFocus_ = accepts; }

    bool Destroy() override;
    bool TransferDataFromWindow() override;
    bool AcceptsFocus() const override { return acceptsFocus_; }
    bool AcceptsFocusFromKeyboard() const override;
    // A text set by the program is not a pending change.
    void SetValue(const wxString& value) override;
    // Clearing resets the styles, so the theme is applied again.
    void Clear() override;

    // Every change of the text, with the text.
    Signal<String> textEdited;
    Signal<String> textCommitted;
    Signal<> focusGained;
    Signal<> focusLost;

protected:
    virtual void onText(wxCommandEvent& event);
    virtual void onSetFocus(wxFocusEvent& event);
    virtual void onKillFocus(wxFocusEvent& event);
    virtual void onClose(wxCloseEvent& event);
    virtual void onSysColourChanged(wxSysColourChangedEvent& event);

private:
    void applyTheme();

    bool acceptsFocus_ = true;
    bool suppressChangeSignal_ = false;
    bool commitPending_ = false;
};

}  // namespace vorn::gui::wx
