#include "vorn/gui/wx/dialogs/vorn_gui_wx_dialog.h"

#include <wx/settings.h>

#include <utility>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_geometrysetting.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

Dialog::Dialog(wxWindow* parent, const wxString& title, long style, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, name) {
    // Escape and the close box go through our own handlers only.
    wxDialog::SetEscapeId(wxID_NONE);
    Centre(wxBOTH);
    Bind(wxEVT_CHAR_HOOK, &Dialog::onCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &Dialog::onClose, this);
    Bind(wxEVT_BUTTON, &Dialog::onButton, this);
    SetBackgroundColour(getThemeColour(wxSYS_COLOUR_BTNFACE));
    SetForegroundColour(getThemeColour(wxSYS_COLOUR_BTNTEXT));
}

std::shared_ptr<SettingsProperty> Dialog::geometrySetting(const String& key) {
    return GeometrySetting(key, this);
}

void Dialog::accept() {
    endDialog(affirmativeId_);
}

void Dialog::reject() {
    endDialog(escapeId_);
}

void Dialog::emitEnd(int code) {
    if (code == escapeId_) {
        rejected.emit();
    } else if (code == affirmativeId_) {
        accepted.emit();
    }
}

void Dialog::endDialog(int code) {
    if (ending_) {
        return;
    }
    const GuardedPtr<Dialog> self(this);
    const bool wasEnding = std::exchange(ending_, true);
    rejectHandled_ = true;
    if (IsModal()) {
        EndModal(code);
        emitEnd(code);
    } else {
        SetReturnCode(code);
        emitEnd(code);
        if (self) {
            Show(false);
        }
        if (self && destroyOnClose_) {
            Destroy();
        }
    }
    if (self) {
        ending_ = wasEnding;
    }
}

bool Dialog::Show(bool show) {
    if (show) {
        rejectHandled_ = false;
    }
    const bool closeAfter = !show && destroyOnClose_ && !IsModal() && IsShown();
    const GuardedPtr<Dialog> self(this);
    const bool changed = wxDialog::Show(show);
    if (closeAfter && self) {
        Close(false);
    }
    return changed;
}

void Dialog::onCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && onEscape()) {
        return;
    }
    event.Skip();
}

bool Dialog::onEscape() {
    reject();
    return true;
}

void Dialog::onClose(wxCloseEvent& event) {
    if (!ending_) {
        reject();
        return;
    }
    const GuardedPtr<Dialog> self(this);
    if (!rejectHandled_) {
        rejectHandled_ = true;
        rejected.emit();
    }
    if (!self) {
        return;
    }
    closed.emit();
    if (!self) {
        return;
    }
    if (destroyOnClose_ || !event.CanVeto()) {
        Destroy();
    } else {
        event.Skip();
    }
}

void Dialog::onButton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == affirmativeId_) {
        accept();
    } else if (id == wxID_APPLY) {
        if (Validate()) {
            TransferDataFromWindow();
        }
    } else if (id == escapeId_ || (id == wxID_CANCEL && escapeId_ == wxID_ANY)) {
        reject();
    } else {
        event.Skip();
    }
}

}  // namespace vorn::gui::wx
