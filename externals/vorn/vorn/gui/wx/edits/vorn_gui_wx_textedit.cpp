#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"

#include <dlfcn.h>

#include <type_traits>  // <wx/weakref.h>, reached through <wx/panel.h>, needs it first

#include <wx/app.h>
#include <wx/panel.h>

#include <algorithm>

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_destroylater.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

// Theme colour slots.
constexpr int windowColour = 5;
constexpr int windowTextColour = 8;
constexpr int panelColour = 15;

bool isBlank(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Masking a single-line edit goes to the desktop toolkit's entry, looked up
// in the toolkit wxWidgets loaded (we link none of our own).
void setEntryVisibility(wxTextCtrl& edit, bool visible) {
    using SetVisibility = void (*)(void* entry, int visible);
    static const auto set = reinterpret_cast<SetVisibility>(::dlsym(RTLD_DEFAULT, "gtk_entry_set_visibility"));
    if (set != nullptr && !edit.IsMultiLine()) {
        set(edit.GetHandle(), visible ? 1 : 0);
    }
}

// A panel given the focus hands it straight on to one of its children, so
// for a panel the window's focus is cleared instead: the edit loses it and
// no other control takes it, as when the panel itself holds it.
void clearWindowFocus(wxWindow& window) {
    using SetFocus = void (*)(void* window, void* widget);
    static const auto set = reinterpret_cast<SetFocus>(::dlsym(RTLD_DEFAULT, "gtk_window_set_focus"));
    wxWindow* top = wxGetTopLevelParent(&window);
    if (set != nullptr && top != nullptr) {
        set(top->GetHandle(), nullptr);
    }
}

}  // namespace

TextEdit::TextEdit(wxWindow* parent, const String& text, long style)
    : wxTextCtrl(parent, wxID_ANY, toWxString(text), wxDefaultPosition, wxDefaultSize,
                 App::adjustControlBorder(style) | wxTE_PROCESS_ENTER, wxDefaultValidator, "text"),
      lastValidText_(text), committedText_(text) {
    if (GetInsertionPoint() != GetLastPosition()) {
        SetInsertionPointEnd();
    }
    bindEvents();
    // Closures, not members: the direct member call of the signal core
    // assumes the guarded base comes first, and here wxTextCtrl does.
    selectionCheck_.connect([this] { checkSelection(); }, this);
    scrollRequest_.connect([this] { scrollToStart(); }, this);
    App::postToMainThread(scrollRequest_.shared());
    applyTheme();
}

TextEdit::~TextEdit() = default;

// The handlers are virtual, so subclasses override them per event.
void TextEdit::bindEvents() {
    Bind(wxEVT_TEXT, &TextEdit::onText, this);
    Bind(wxEVT_TEXT_ENTER, &TextEdit::onTextEnter, this);
    Bind(wxEVT_KILL_FOCUS, &TextEdit::onKillFocus, this);
    Bind(wxEVT_SET_FOCUS, &TextEdit::onSetFocus, this);
    const wxEventTypeTag<wxMouseEvent> mouseEventTypes[] = {
        wxEVT_LEFT_DOWN,     wxEVT_LEFT_UP,      wxEVT_LEFT_DCLICK,  wxEVT_MIDDLE_DOWN,  wxEVT_MIDDLE_UP,
        wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,   wxEVT_RIGHT_UP,     wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
        wxEVT_AUX1_UP,       wxEVT_AUX1_DCLICK,  wxEVT_AUX2_DOWN,    wxEVT_AUX2_UP,      wxEVT_AUX2_DCLICK,
        wxEVT_MOTION,        wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL,   wxEVT_MAGNIFY,
    };
    for (const auto& type : mouseEventTypes) {
        Bind(type, &TextEdit::onMouse, this);
    }
    Bind(wxEVT_KEY_DOWN, &TextEdit::onKeyDown, this);
    Bind(wxEVT_CLOSE_WINDOW, &TextEdit::onClose, this);
}

void TextEdit::applyTheme() {
    if (App::isDarkTheme()) {
        SetBackgroundColour(getThemeColour(windowColour));
        SetForegroundColour(getThemeColour(windowTextColour));
    }
}

void TextEdit::DoEnable(bool enable) {
    wxTextCtrl::DoEnable(enable);
    if (App::isDarkTheme() && !IsMultiLine()) {
        SetBackgroundColour(getThemeColour(enable ? windowColour : panelColour));
    }
}

void TextEdit::setText(const String& text) {
    SetValue(toWxString(text));
}

void TextEdit::getText(String& text) const {
    text = fromWxString(GetValue());
}

String TextEdit::text() const {
    return fromWxString(GetValue());
}

void TextEdit::showEmpty() {
    setNativeText(String());
    SetHint(wxString());
}

void TextEdit::showMultiple() {
    setNativeText(String());
    SetHint(toWxString(tr(u"{Multiple}")));
}

void TextEdit::releaseFocus() {
    wxWindow* parent = GetParent();
    if (dynamic_cast<wxPanel*>(parent) != nullptr) {
        clearWindowFocus(*this);
    } else if (parent != nullptr) {
        parent->SetFocus();
    } else if (wxWindow* top = wxTheApp->GetTopWindow()) {
        top->SetFocus();
    }
}

void TextEdit::setNativeText(const String& text) {
    const wxString value = toWxString(text);
    if (value == GetValue()) {
        return;
    }
    programmatic_ = true;
    wxTextCtrl::SetValue(value);
    // The text event took the flag, unless the toolkit sent none.
    programmatic_ = false;
}

void TextEdit::SetValue(const wxString& value) {
    String wanted = fromWxString(value);
    const String current = text();
    if (wanted == current) {
        return;
    }
    if (validator_) {
        int caret = 0;
        wanted = acceptableText(wanted, caret, committedText_);
        if (wanted == current) {
            return;
        }
    }
    committedText_ = wanted;
    setNativeText(wanted);
}

String TextEdit::acceptableText(String text, int& caret, const String& fallback) const {
    if (validator_->validate(text, caret) == Validator::Acceptable) {
        return text;
    }
    validator_->fixup(text);
    return validator_->validate(text, caret) == Validator::Acceptable ? text : fallback;
}

void TextEdit::validateText(Validation validation) {
    if (!validator_) {
        return;
    }
    String current = text();
    int caret = static_cast<int>(GetInsertionPoint());
    if (validation == Validation::Commit) {
        current = acceptableText(current, caret, committedText_);
    } else if (validator_->validate(current, caret) == Validator::Invalid) {
        current = lastValidText_;
    }
    const GuardedPtr<TextEdit> self(this);
    setText(current);
    if (self) {
        SetInsertionPoint(std::clamp<long>(caret, 0, GetLastPosition()));
    }
}

void TextEdit::setValidator(RCPtr<Validator> validator) {
    validator_ = std::move(validator);
    validateText(Validation::Commit);
}

bool TextEdit::takeCommittedText(String& current, bool& differs) {
    const GuardedPtr<TextEdit> self(this);
    validateText(Validation::Commit);
    if (!self) {
        return false;
    }
    current = text();
    differs = current != committedText_;
    committedText_ = current;
    lastValidText_ = current;
    return true;
}

void TextEdit::commit() {
    const GuardedPtr<TextEdit> self(this);
    String current;
    bool differs = false;
    if (!takeCommittedText(current, differs) || !modified_) {
        return;
    }
    modified_ = false;
    if (differs) {
        textCommitted.emit(current);
        if (self) {
            committedTextChanged.emit(current);
        }
    }
}

void TextEdit::commitOnEnter() {
    const GuardedPtr<TextEdit> self(this);
    modified_ = false;
    String current;
    bool differs = false;
    if (!takeCommittedText(current, differs)) {
        return;
    }
    releaseFocus();
    if (self) {
        enterPressed.emit(current);
    }
    if (self) {
        textCommitted.emit(current);
    }
    if (self && differs) {
        committedTextChanged.emit(current);
    }
}

void TextEdit::setPassword(bool on) {
    setEntryVisibility(*this, !on);
    changeStyle(on ? 0 : wxTE_PASSWORD, on ? wxTE_PASSWORD : 0);
    Refresh();
}

void TextEdit::setMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
    // The toolkit's entry takes left and top margins; the others stay noted.
    SetMargins(std::max(left, 0), std::max(top, 0));
    Refresh();
}

void TextEdit::applyFrameMargins() {
    if ((GetWindowStyleFlag() & wxBORDER_MASK) == wxBORDER_NONE) {
        setMargins(-3, 2, 0, 0);
    } else {
        setMargins(0, 0, 0, 0);
    }
}

void TextEdit::changeStyle(long clear, long set) {
    SetWindowStyleFlag((GetWindowStyleFlag() & ~clear) | set);
}

bool TextEdit::Destroy() {
    const GuardedPtr<TextEdit> self(this);
    commit();
    return self ? wxTextCtrl::Destroy() : true;
}

bool TextEdit::AcceptsFocusFromKeyboard() const {
    return focusable_ && (IsEditable() || IsMultiLine());
}

bool TextEdit::TransferDataFromWindow() {
    const GuardedPtr<TextEdit> self(this);
    commit();
    return self ? wxTextCtrl::TransferDataFromWindow() : false;
}

void TextEdit::onText(wxCommandEvent&) {
    const GuardedPtr<TextEdit> self(this);
    if (!programmatic_) {
        validateText(Validation::Typing);
        if (!self) {
            return;
        }
    }
    const String current = text();
    lastValidText_ = current;
    textChanged.emit(current);
    if (!self) {
        return;
    }
    if (programmatic_) {
        programmatic_ = false;
        if (current != committedText_) {
            committedTextChanged.emit(current);
        }
    } else {
        modified_ = true;
        textEdited.emit(current);
    }
}

void TextEdit::onTextEnter(wxCommandEvent&) {
    commitOnEnter();
}

void TextEdit::onKillFocus(wxFocusEvent& event) {
    event.Skip();
    const GuardedPtr<TextEdit> self(this);
    commit();
    if (self) {
        focusLost.emit();
    }
}

void TextEdit::onSetFocus(wxFocusEvent& event) {
    event.Skip();
    focusGained.emit();
}

void TextEdit::onClose(wxCloseEvent&) {
    const GuardedPtr<TextEdit> self(this);
    commit();
    if (self) {
        guardedDestroyLater(this);
    }
}

void TextEdit::onKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE: {
            event.Skip();
            const GuardedPtr<TextEdit> self(this);
            setText(committedText_);
            if (!self) {
                return;
            }
            modified_ = false;
            releaseFocus();
            if (self) {
                escapePressed.emit();
            }
            return;
        }
        case WXK_BACK:
            if (event.GetModifiers() == wxMOD_CONTROL) {
                deletePreviousWord();
                return;
            }
            event.Skip();
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            event.Skip();
            return;
        default:
            event.Skip();
            postSelectionCheck();
    }
}

// Ctrl+Backspace: the blanks before the caret and the word before them go,
// as a word selected backwards and deleted.
void TextEdit::deletePreviousWord() {
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    if (from != to) {
        Remove(from, to);
        return;
    }
    const wxString value = GetRange(0, to);
    long start = to;
    while (start > 0 && isBlank(value[static_cast<size_t>(start - 1)])) {
        --start;
    }
    while (start > 0 && !isBlank(value[static_cast<size_t>(start - 1)])) {
        --start;
    }
    if (start < to) {
        Remove(start, to);
    }
}

void TextEdit::onMouse(wxMouseEvent& event) {
    postSelectionCheck();
    if (IsMultiLine() && event.GetEventType() == wxEVT_MOUSEWHEEL) {
        scrollWheel(event);
        return;
    }
    event.Skip();
}

void TextEdit::scrollWheel(const wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    if (delta == 0) {
        return;
    }
    wheelRotation_ += event.GetWheelRotation();
    const int lines = wheelRotation_ / delta;
    if (lines != 0) {
        wheelRotation_ -= lines * delta;
        ScrollLines(-lines);
    }
}

void TextEdit::postSelectionCheck() {
    App::postToMainThread(selectionCheck_.shared());
}

void TextEdit::checkSelection() {
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    if (from == to) {
        from = -1;
        to = -1;
    }
    const GuardedPtr<TextEdit> self(this);
    if (from != lastSelectionStart_ || to != lastSelectionEnd_) {
        lastSelectionStart_ = from;
        lastSelectionEnd_ = to;
        selectionChanged.emit();
        if (!self) {
            return;
        }
    }
    const int length = static_cast<int>(GetLastPosition());
    if (length != lastLength_) {
        const int old = lastLength_;
        lastLength_ = length;
        lengthChanged.emit(old, length);
    }
}

// The caret stays at the end while the control shows the text's beginning.
void TextEdit::scrollToStart() {
    const long caret = GetInsertionPoint();
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    SetInsertionPoint(0);
    SetInsertionPoint(caret);
    if (from != to) {
        SetSelection(from, to);
    }
}

}  // namespace vorn::gui::wx
