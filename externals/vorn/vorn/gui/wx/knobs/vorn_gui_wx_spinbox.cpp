#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbox.h"

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_doubleedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_intedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbutton.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"
#include "vorn/signal/vorn_guardedptr.h"

#include <wx/settings.h>
#include <wx/tooltip.h>

#include <algorithm>

namespace vorn::gui::wx {

namespace {

constexpr long kAlignmentBits = 0xF00;

template <class T>
T clampTo(T value, T minimum, T maximum) {
    return value > maximum ? maximum : std::max(minimum, value);
}

}  // namespace

// --- SpinBoxBase -------------------------------------------------------------

SpinBoxBase::SpinBoxBase(wxWindow* parent, long style) : Panel(parent, style & wxBORDER_MASK) {
    setBackgroundColour(SmartColour(wxSYS_COLOUR_WINDOW));
    setForegroundColour(SmartColour(wxSYS_COLOUR_WINDOWTEXT));
    setThemedBorder(true);
    setFocusIncludesChildren(true);
}

long SpinBoxBase::editStyle(long style) {
    return wxBORDER_NONE | wxWANTS_CHARS | (style & kAlignmentBits);
}

void SpinBoxBase::setUp(TextEdit* edit) {
    textEdit_ = edit;
    spinButton_ = new SpinButton(this);
    spinButton_->setFocusPolicy(1);
    spinButton_->spun.connect([this](int direction) { step(direction); }, this);
    textEdit_->textCommitted.connect([this](const String& text) { commit(text); }, this);
    textEdit_->enterPressed.connect([this](const String& text) { onEnter(text); }, this);

    auto* sizer = new BoxSizer(wxHORIZONTAL, 0);
    sizer->Add(textEdit_, 1, wxEXPAND | wxTOP, 2);
    sizer->Add(spinButton_, 0, wxEXPAND);
    SetSizer(sizer);

    for (wxWindow* window :
         {static_cast<wxWindow*>(textEdit_), static_cast<wxWindow*>(spinButton_), static_cast<wxWindow*>(this)}) {
        window->Bind(wxEVT_CHAR, &SpinBoxBase::onChar, this);
    }
}

void SpinBoxBase::onChar(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_UP:
            step(+1);
            break;
        case WXK_DOWN:
            step(-1);
            break;
        default:
            event.Skip();
    }
}

// A slot of the commit may destroy the box.
void SpinBoxBase::onEnter(const String& text) {
    GuardedPtr<SpinBoxBase> self(this);
    commit(text);
    if (self) {
        emitEntered();
    }
}

void SpinBoxBase::DoSetToolTip(wxToolTip* tip) {
    const wxString text = tip != nullptr ? tip->GetTip() : wxString();
    Panel::DoSetToolTip(tip);
    if (textEdit_ != nullptr) {
        textEdit_->SetToolTip(text);
    }
}

// --- NumericSpinBox ----------------------------------------------------------

template <class T, class Edit>
NumericSpinBox<T, Edit>::NumericSpinBox(wxWindow* parent, long style, T minimum, T maximum, T value)
    : SpinBoxBase(parent, style), value_(value), minimum_(minimum), maximum_(maximum) {}

template <class T, class Edit>
void NumericSpinBox<T, Edit>::setEdit(Edit* edit) {
    edit_ = edit;
    setUp(edit);
}

template <class T, class Edit>
void NumericSpinBox<T, Edit>::setValue(T value) {
    value = clampTo(value, minimum_, maximum_);
    if (value == value_) {
        return;
    }
    value_ = value;
    showValue();
    valueChanged.emit(value_);
}

template <class T, class Edit>
void NumericSpinBox<T, Edit>::setBuddyValue(double value) {
    GuardedPtr<NumericSpinBox> self(this);
    setValue(fromBuddy(value));
    if (self) {
        Update();
        valueChanged.emit(value_);
    }
}

// The sum is taken in double, so a step at the type's limit cannot overflow.
template <class T, class Edit>
void NumericSpinBox<T, Edit>::step(int direction) {
    GuardedPtr<NumericSpinBox> self(this);
    const double next = static_cast<double>(value_) + direction * static_cast<double>(stepSize());
    setValue(static_cast<T>(clampTo<double>(next, minimum_, maximum_)));
    if (self) {
        stepped.emit(direction);
    }
}

template <class T, class Edit>
void NumericSpinBox<T, Edit>::commit(const String& text) {
    if (T number{}; parse(text, number)) {
        setValue(number);
    } else {
        showValue();
    }
}

template class NumericSpinBox<int, IntEdit>;
template class NumericSpinBox<double, DoubleEdit>;

// --- SpinBox -----------------------------------------------------------------

SpinBox::SpinBox(wxWindow* parent, int minimum, int maximum, int value, long style)
    : NumericSpinBox(parent, style, minimum, maximum, value) {
    setEdit(new IntEdit(this, value, 10, editStyle(style)));
    SetMinSize(wxSize(80, -1));
}

void SpinBox::showValue() {
    edit()->setValue(value());
}

bool SpinBox::parse(const String& text, int& number) const {
    bool ok = false;
    number = stringToInt32(text, &ok, -1);
    return ok;
}

// --- SpinBoxDouble -----------------------------------------------------------

SpinBoxDouble::SpinBoxDouble(wxWindow* parent, double minimum, double maximum, double value, double increment)
    : NumericSpinBox(parent, wxBORDER_THEME, minimum, maximum, value), increment_(increment) {
    setEdit(new DoubleEdit(this, value, editStyle(wxTE_RIGHT)));
    SetInitialSize(scaleSizeToDpi(this, wxSize(60, -1)));
}

// The edit applies its own display rules to the stream's six digits.
void SpinBoxDouble::showValue() {
    edit()->setText(String::number(value()));
}

bool SpinBoxDouble::parse(const String& text, double& number) const {
    bool ok = false;
    number = stringToDouble(text, &ok);
    return ok;
}

// --- SpinBoxGeneric ----------------------------------------------------------

SpinBoxGeneric::SpinBoxGeneric(wxWindow* parent, std::unique_ptr<SpinBoxDelegate> delegate, long style)
    : SpinBoxBase(parent, style), delegate_(std::move(delegate)) {
    setUp(new TextEdit(this, delegate_->text(), editStyle(style)));
    SetMinSize(wxSize(80, -1));
}

void SpinBoxGeneric::showAndEmit() {
    textEdit()->setText(delegate_->text());
    valueChanged.emit(delegate_->value());
}

void SpinBoxGeneric::setValue(const Variant& value) {
    if (delegate_->setValue(value)) {
        showAndEmit();
    }
}

void SpinBoxGeneric::setText(const String& text) {
    textEdit()->setText(text);
    commit(text);
}

void SpinBoxGeneric::step(int direction) {
    if (delegate_->step(direction)) {
        showAndEmit();
    }
}

// An unchanged value is shown again in the delegate's own form.
void SpinBoxGeneric::commit(const String& text) {
    if (delegate_->parse(text)) {
        valueChanged.emit(delegate_->value());
    } else {
        textEdit()->setText(delegate_->text());
    }
}

}  // namespace vorn::gui::wx
