#include "vorn/gui/wx/knobs/vorn_gui_wx_knobedit.h"

#include "vorn/base/vorn_stringconv.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/edits/vorn_gui_wx_textedit.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_knob.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_spinbutton.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace {

constexpr long kBorderBits =
    wxBORDER_THEME | wxBORDER_SUNKEN | wxBORDER_RAISED | wxBORDER_SIMPLE | wxBORDER_STATIC | wxBORDER_NONE;

}  // namespace

AbstractKnobEdit::AbstractKnobEdit(wxWindow* parent, int, long style)
    : Panel(parent, "vornpanel", style & ~kBorderBits),
      edit_(new TextEdit(this, String(), (style & kBorderBits) | wxWANTS_CHARS)), knob_(new Knob(this)) {
    edit_->SetName("AbstractKnobEdit::edit_");
    auto* sizer = new BoxSizer(wxHORIZONTAL, 0);
    sizer->Add(edit_, 1, wxEXPAND);
    sizer->Add(knob_, 0, wxEXPAND)->SetRatio(1.0f);
    SetSizer(sizer);
    sizer->SetSizeHints(this);

    edit_->textCommitted.connect([this](const String& text) { onTextCommitted(text); }, this);
    knob_->valueChanged.connect([this](double value) { onKnobValue(value); }, this);
    for (wxWindow* window : {static_cast<wxWindow*>(edit_), static_cast<wxWindow*>(knob_)}) {
        window->Bind(wxEVT_KEY_DOWN, &AbstractKnobEdit::forwardKey, this);
        window->Bind(wxEVT_KEY_UP, &AbstractKnobEdit::forwardKey, this);
    }
    Bind(wxEVT_SIZE, &AbstractKnobEdit::onSize, this);
    SetMinSize(edit_->GetBestSize());
    Fit();
}

AbstractKnobEdit::~AbstractKnobEdit() = default;

double AbstractKnobEdit::value() const {
    return editValue_ ? editValue_->value() : knob_->value();
}

double AbstractKnobEdit::positionOf(double value) const {
    return (value - knob_->offset()) / knob_->scale();
}

void AbstractKnobEdit::moveKnobQuietly(double position) {
    knob_->blockNotifications(true);
    knob_->setPosition(position);
    knob_->blockNotifications(false);
}

// Without an edit value the knob may clamp; its handler then rewrites the
// text and emits.
void AbstractKnobEdit::setValue(double value) {
    if (editValue_) {
        if (editValue_->value() != value) {
            editValue_->setValue(value);
        }
        if (edit_->text() != editValue_->text()) {
            edit_->setText(editValue_->text());
        }
        if (knob_->position() != editValue_->knobPosition()) {
            moveKnobQuietly(editValue_->knobPosition());
        }
        return;
    }
    GuardedPtr<AbstractKnobEdit> self(this);
    if (knob_->value() != value) {
        knob_->setPosition(positionOf(value));
    }
    if (self && edit_->text() != String::number(value)) {
        edit_->setText(String::number(value));
    }
}

void AbstractKnobEdit::setText(const String& text) {
    edit_->setText(text);
    if (editValue_) {
        if (editValue_->text() != text) {
            editValue_->setText(edit_->text());
        }
        edit_->setText(editValue_->text());
        moveKnobQuietly(editValue_->knobPosition());
        return;
    }
    bool ok = false;
    const double number = stringToDouble(text, &ok);
    if (ok) {
        knob_->setPosition(positionOf(number));
    }
}

void AbstractKnobEdit::setEditValue(RCPtr<EditValue> editValue) {
    editValue_ = std::move(editValue);
    if (editValue_) {
        setText(editValue_->text());
    }
}

void AbstractKnobEdit::setValidator(RCPtr<Validator> validator) {
    edit_->setValidator(std::move(validator));
    setText(edit_->text());
}

void AbstractKnobEdit::setOffset(double offset) {
    knob_->setOffset(offset);
}

void AbstractKnobEdit::setScale(double scale) {
    knob_->setScale(scale);
}

void AbstractKnobEdit::setBuddyValue(double value) {
    GuardedPtr<AbstractKnobEdit> self(this);
    setValue(value);
    if (self) {
        Update();
        valueChanged.emit(this->value());
    }
}

BuddyTraits AbstractKnobEdit::buddyTraits() const {
    return editValue_ ? editValue_->range() : BuddyTraits{};
}

void AbstractKnobEdit::SetFocus() {
    edit_->SetFocus();
}

bool AbstractKnobEdit::SetBackgroundColour(const wxColour& colour) {
    if (knob_ != nullptr) {
        knob_->SetBackgroundColour(colour);
    }
    return Panel::SetBackgroundColour(colour);
}

bool AbstractKnobEdit::SetFont(const wxFont& font) {
    if (!Panel::SetFont(font)) {
        return false;
    }
    if (edit_ != nullptr) {
        edit_->SetFont(font);
    }
    return true;
}

// The knob stays a square as tall as the edit.
void AbstractKnobEdit::onSize(wxSizeEvent& event) {
    event.Skip();
    const int height = event.GetSize().GetHeight();
    knob_->SetMinSize(wxSize(height, height));
    knob_->SetSize(wxSize(height, height));
    Layout();
}

void AbstractKnobEdit::onKnobValue(double value) {
    if (editValue_) {
        editValue_->setKnobPosition(knob_->position());
        edit_->setText(editValue_->text());
    } else {
        edit_->setText(String::number(value));
    }
    valueChanged.emit(this->value());
}

void AbstractKnobEdit::onTextCommitted(const String& text) {
    GuardedPtr<AbstractKnobEdit> self(this);
    const double old = value();
    if (editValue_) {
        editValue_->setText(text);
        edit_->setText(editValue_->text());
        moveKnobQuietly(editValue_->knobPosition());
    } else {
        bool ok = false;
        const double number = stringToDouble(edit_->text(), &ok);
        if (ok) {
            knob_->setPosition(positionOf(number));
        }
    }
    if (!self) {
        return;
    }
    if (const double now = value(); now != old) {
        valueChanged.emit(now);
    }
}

// The knob edit's own handlers see the key first.
void AbstractKnobEdit::forwardKey(wxKeyEvent& event) {
    if (!GetEventHandler()->ProcessEvent(event)) {
        event.Skip();
    }
}

// The text field is a single-line edit, whose widget is the entry itself.
GtkEditable* AbstractKnobEdit::GetEditable() const {
    return reinterpret_cast<GtkEditable*>(edit_->GetHandle());
}

GtkEntry* AbstractKnobEdit::GetEntry() const {
    return reinterpret_cast<GtkEntry*>(edit_->GetHandle());
}

wxString AbstractKnobEdit::DoGetValue() const {
    return edit_->GetValue();
}

wxWindow* AbstractKnobEdit::GetEditableWindow() {
    return edit_;
}

KnobEdit::KnobEdit(wxWindow* parent, int unused) : AbstractKnobEdit(parent, unused, wxBORDER_NONE) {}

SpinKnobEdit::SpinKnobEdit(wxWindow* parent, int unused, long style)
    : AbstractKnobEdit(parent, unused, style), spinButton_(new SpinButton(this, wxTAB_TRAVERSAL)) {
    GetSizer()->Add(spinButton_, 0, wxEXPAND);
    spinButton_->SetMinSize(wxSize(-1, edit()->GetSize().GetHeight()));
    Layout();
    GetSizer()->SetSizeHints(this);
    spinButton_->spun.connect([this](int steps) { onSpun(steps); }, this);
}

void SpinKnobEdit::onSpun(int steps) {
    GuardedPtr<SpinKnobEdit> self(this);
    if (editValue()) {
        editValue()->step(steps);
        setValue(editValue()->value());
    } else {
        knob()->stepBy(steps);
        if (!self) {
            return;
        }
        setValue(knob()->value());
    }
    if (self) {
        valueChanged.emit(value());
    }
}

}  // namespace vorn::gui::wx
