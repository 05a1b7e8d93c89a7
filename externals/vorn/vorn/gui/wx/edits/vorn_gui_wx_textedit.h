#pragma once

#include <wx/textctrl.h>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_validator.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_rcptr.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The toolkit's single- or multi-line text edit. What the user types becomes
// the committed text only on Enter, focus loss, close, Destroy or a dialog's
// data transfer; a validator may judge every keystroke and fix the text up
// on commit. Escape reverts to the committed text. GUI thread only.
class TextEdit : public wxTextCtrl, public GuardedObject {
public:
    TextEdit(wxWindow* parent, const String& text = String(), long style = 0);
    ~TextEdit() override;
    TextEdit(const TextEdit&) = delete;
    TextEdit& operator=(const TextEdit&) = delete;

    // (old length, new length) of the text.
    Signal<int, int> lengthChanged;
    // A commit took the user's text.
    Signal<const String&> textCommitted;
    Signal<const String&> enterPressed;
    Signal<> selectionChanged;
    // Every change of the text, by program or user.
    Signal<const String&> textChanged;
    // A programmatic change left the text different from the committed one,
    // or a commit replaced the committed text.
    Signal<const String&> committedTextChanged;
    // A change typed by the user.
    Signal<const String&> textEdited;
    // Escape reverted the text.
    Signal<> escapePressed;
    Signal<> focusGained;
    // After the commit that focus loss makes.
    Signal<> focusLost;

    // Shows text as the committed text; nothing happens when it is shown
    // already. With a validator a text that is not acceptable is fixed up,
    // else the committed text stays.
    virtual void setText(const String& text);
    virtual void getText(String& text) const;
    virtual String text() const;
    // Shows nothing while the committed text stays (Escape brings it back).
    virtual void showEmpty();
    // Gives the focus to the parent, or to the top window without one.
    virtual void releaseFocus();
    // As showEmpty, with the hint that the edit stands for several values.
    virtual void showMultiple();

    // Takes the user's text as the committed text (see the definition).
    void commit();
    // Installs validator (null: none) and validates the text as on commit.
    void setValidator(RCPtr<Validator> validator);
    const RCPtr<Validator>& validator() const { return validator_; }
    // Masks the text (single-line edits).
    void setPassword(bool on);
    // The space kept between the frame and the text, in pixels.
    void setMargins(int left, int top, int right, int bottom);
    // The margins a borderless edit needs inside a property editor.
    void applyFrameMargins();
    void changeStyle(long clear, long set);
    void forgetCommittedText() { committedText_ = String(); }
    const String& committedText() const { return committedText_; }
    void setFocusable(bool focusable) { focusable_ = focusable; }

    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    const Margins& margins() const { return margins_; }

    // Commits first; the window goes only if it survived its own signals.
    bool Destroy() override;
    bool AcceptsFocus() const override { return focusable_; }
    bool AcceptsFocusFromKeyboard() const override;
    // Commits first, so a dialog's OK sees the typed text.
    bool TransferDataFromWindow() override;
    // The programmatic change behind setText.
    void SetValue(const wxString& value) override;

protected:
    virtual void onClose(wxCloseEvent& event);
    virtual void onText(wxCommandEvent& event);
    virtual void onTextEnter(wxCommandEvent& event);
    virtual void onKillFocus(wxFocusEvent& event);
    virtual void onSetFocus(wxFocusEvent& event);
    virtual void onMouse(wxMouseEvent& event);
    virtual void onKeyDown(wxKeyEvent& event);
    // Reports selection and length changes since the last check.
    virtual void checkSelection();
    // Commits and reports Enter, also when nothing was typed.
    virtual void commitOnEnter();
    // A disabled single-line edit shows the panel colour in the dark theme.
    void DoEnable(bool enable) override;

private:
    enum class Validation { Typing, Commit };

    void bindEvents();
    void validateText(Validation validation);
    // Validates as on commit and makes the text the committed one; false
    // when a slot destroyed the edit meanwhile.
    bool takeCommittedText(String& current, bool& differs);
    // The text the validator accepts, fixed up where needed, else fallback.
    String acceptableText(String text, int& caret, const String& fallback) const;
    // Sets the native text with a text event marked as the program's.
    void setNativeText(const String& text);
    void deletePreviousWord();
    void scrollWheel(const wxMouseEvent& event);
    void postSelectionCheck();
    void scrollToStart();
    void applyTheme();

    bool programmatic_ = false;
    bool modified_ = false;
    long lastSelectionStart_ = -1;
    long lastSelectionEnd_ = -1;
    int lastLength_ = -1;
    String lastValidText_;
    String committedText_;
    int wheelRotation_ = 0;
    RCPtr<Validator> validator_;
    Signal<> selectionCheck_;
    bool focusable_ = true;
    Signal<> scrollRequest_;
    Margins margins_;
};

}  // namespace vorn::gui::wx
