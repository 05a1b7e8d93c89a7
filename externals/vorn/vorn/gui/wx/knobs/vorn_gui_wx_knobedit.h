#pragma once

#include "vorn/gui/wx/edits/vorn_gui_wx_validator.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_editvalue.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_rcptr.h"
#include "vorn/signal/vorn_signal.h"

#include <wx/textentry.h>

namespace vorn::gui::wx {

class Knob;
class SpinButton;
class TextEdit;

// A number field with a knob beside it that shows and turns the same value.
// The value lives in the knob, or, with an edit value, in the property
// behind it. Text-entry operations act on the field.
class AbstractKnobEdit : public Panel, public wxTextEntry, public Buddyable {
public:
    // unused is kept for the callers' signature.
    AbstractKnobEdit(wxWindow* parent, int unused, long style);
    ~AbstractKnobEdit() override;

    double value() const;
    // Moves the knob and shows the value; emits nothing itself.
    void setValue(double value);
    // Shows text and moves the knob to it.
    void setText(const String& text);
    void setEditValue(RCPtr<EditValue> editValue);
    const RCPtr<EditValue>& editValue() const { return editValue_; }
    // Validates the shown text again under validator.
    void setValidator(RCPtr<Validator> validator);
    void setOffset(double offset);
    // A scale of exactly 0 is refused.
    void setScale(double scale);

    TextEdit* edit() const { return edit_; }
    Knob* knob() const { return knob_; }

    double buddyValue() const override { return value(); }
    // Emits valueChanged once more with the value it now has.
    void setBuddyValue(double value) override;
    BuddyTraits buddyTraits() const override;

    void SetFocus() override;
    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetFont(const wxFont& font) override;

    // The value after a change made through the edit.
    Signal<double> valueChanged;

protected:
    virtual void onSize(wxSizeEvent& event);

private:
    GtkEditable* GetEditable() const override;
    GtkEntry* GetEntry() const override;
    wxString DoGetValue() const override;
    wxWindow* GetEditableWindow() override;

    void onKnobValue(double value);
    void onTextCommitted(const String& text);
    void forwardKey(wxKeyEvent& event);
    // Moves the knob without its handler running.
    void moveKnobQuietly(double position);
    // The knob's position for value.
    double positionOf(double value) const;

    TextEdit* edit_;
    Knob* knob_;
    RCPtr<EditValue> editValue_;
};

// The plain knob edit, without a border.
class KnobEdit : public AbstractKnobEdit {
public:
    KnobEdit(wxWindow* parent, int unused);
};

// A knob edit with spin buttons that step the value.
class SpinKnobEdit : public AbstractKnobEdit {
public:
    SpinKnobEdit(wxWindow* parent, int unused, long style);

    SpinButton* spinButton() const { return spinButton_; }

private:
    // Turns by steps of the knob's own step, or of the edit value's.
    void onSpun(int steps);

    SpinButton* spinButton_;
};

}  // namespace vorn::gui::wx
