#include "vorn/gui/wx/edits/vorn_gui_wx_richtextedit.h"

#include <wx/dcscreen.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

constexpr int windowColour = 5;
constexpr int windowTextColour = 8;
constexpr int minimumLines = 6;

}  // namespace

RichTextEdit::RichTextEdit(wxWindow* parent, const String& text, long style)
    : wxRichTextCtrl(parent, wxID_ANY, toWxString(text), wxDefaultPosition, wxDefaultSize,
                     App::adjustControlBorder(style), wxDefaultValidator, "text") {
    Bind(wxEVT_TEXT, &RichTextEdit::onText, this);
    Bind(wxEVT_SET_FOCUS, &RichTextEdit::onSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &RichTextEdit::onKillFocus, this);
    Bind(wxEVT_CLOSE_WINDOW, &RichTextEdit::onClose, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &RichTextEdit::onSysColourChanged, this);
    applyTheme();
}

void RichTextEdit::applyTheme() {
    if (App::isDarkTheme()) {
        BeginSuppressUndo();
        SetBackgroundColour(getThemeColour(windowColour));
        SetForegroundColour(getThemeColour(windowTextColour));
        wxRichTextAttr basic = GetBasicStyle();
        basic.SetTextColour(getThemeColour(windowTextColour));
        SetBasicStyle(basic);
        wxRichTextAttr style;
        style.SetTextColour(getThemeColour(windowTextColour));
        style.SetBackgroundColour(getThemeColour(windowColour));
        SetDefaultStyle(style);
        EndSuppressUndo();
    }
    wxScreenDC dc;
    dc.SetFont(GetFont());
    SetMinSize(wxSize(-1, minimumLines * dc.GetCharHeight()));
}

String RichTextEdit::value() const {
    return fromWxString(GetValue());
}

void RichTextEdit::commit() {
    if (!commitPending_) {
        return;
    }
    commitPending_ = false;
    textCommitted.emit(value());
}

bool RichTextEdit::isEndVisible() const {
    return IsPositionVisible(GetLastPosition());
}

void RichTextEdit::showEnd() {
    ShowPosition(GetLastPosition());
}

bool RichTextEdit::Destroy() {
    const GuardedPtr<RichTextEdit> self(this);
    commit();
    return self ? wxRichTextCtrl::Destroy() : true;
}

bool RichTextEdit::TransferDataFromWindow() {
    const GuardedPtr<RichTextEdit> self(this);
    commit();
    return self ? wxRichTextCtrl::TransferDataFromWindow() : false;
}

bool RichTextEdit::AcceptsFocusFromKeyboard() const {
    return acceptsFocus_ && wxRichTextCtrl::AcceptsFocusFromKeyboard() && AcceptsFocus();
}

void RichTextEdit::SetValue(const wxString& value) {
    const bool suppressed = suppressChangeSignal_;
    suppressChangeSignal_ = true;
    wxRichTextCtrl::SetValue(value);
    suppressChangeSignal_ = suppressed;
}

void RichTextEdit::Clear() {
    wxRichTextCtrl::Clear();
    applyTheme();
}

void RichTextEdit::onText(wxCommandEvent&) {
    if (suppressChangeSignal_) {
        return;
    }
    commitPending_ = true;
    textEdited.emit(value());
}

void RichTextEdit::onSetFocus(wxFocusEvent& event) {
    event.Skip();
    focusGained.emit();
}

void RichTextEdit::onKillFocus(wxFocusEvent& event) {
    event.Skip();
    const GuardedPtr<RichTextEdit> self(this);
    commit();
    if (self) {
        focusLost.emit();
    }
}

void RichTextEdit::onClose(wxCloseEvent& event) {
    event.Skip();
    const GuardedPtr<RichTextEdit> self(this);
    commit();
    if (self) {
        guardedDestroyLater(this);
    }
}

void RichTextEdit::onSysColourChanged(wxSysColourChangedEvent& event) {
    event.Skip();
    wxRichTextAttr basic = GetBasicStyle();
    basic.SetTextColour(getThemeColour(windowTextColour));
    SetBasicStyle(basic);
    SetBackgroundColour(getThemeColour(windowColour));
    Refresh();
}

}  // namespace vorn::gui::wx
