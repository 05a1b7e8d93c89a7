#pragma once

#include <wx/dialog.h>

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn {
class SettingsProperty;
}

namespace vorn::gui::wx {

// The base of every dialog: one way to end it (endDialog) for modal and
// modeless use, signals that say how it ended, Escape and Cancel mapped onto
// the escape id, OK onto the affirmative id and Apply onto validation.
class Dialog : public wxDialog, public GuardedObject {
public:
    Dialog(wxWindow* parent, const wxString& title, long style = wxDEFAULT_DIALOG_STYLE,
           const wxString& name = wxASCII_STR(wxDialogNameStr));

    int affirmativeId() const { return affirmativeId_; }
    int escapeId() const { return escapeId_; }
    void setAffirmativeId(int id) { affirmativeId_ = id; }
    void setEscapeId(int id) { escapeId_ = id; }
    // A modeless dialog then destroys itself once hidden or closed.
    void setDestroyOnClose(bool destroy) { destroyOnClose_ = destroy; }

    // Ends the dialog with code; a call made while it is ending does nothing.
    void endDialog(int code);

    // Stores and restores the dialog's place and size under key.
    std::shared_ptr<SettingsProperty> geometrySetting(const String& key);

    virtual void accept();
    virtual void reject();

    bool Show(bool show = true) override;

    Signal<> accepted;
    Signal<> rejected;
    // A close request arrived while the dialog was ending.
    Signal<> closed;

protected:
    virtual void onCharHook(wxKeyEvent& event);
    // False refuses Escape; the key then goes on as if unhandled.
    virtual bool onEscape();
    virtual void onClose(wxCloseEvent& event);
    // The standard ids: affirmative, Apply, escape; others go on.
    void onButton(wxCommandEvent& event);

private:
    void emitEnd(int code);

    int affirmativeId_ = wxID_OK;
    int escapeId_ = wxID_CANCEL;
    bool destroyOnClose_ = false;
    bool rejectHandled_ = false;
    bool ending_ = false;
};

}  // namespace vorn::gui::wx
