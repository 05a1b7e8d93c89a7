#include "vorn/gui/wx/knobs/vorn_gui_wx_uinteditwithhexoption.h"

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/controls/vorn_gui_wx_checkbox.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_intedit.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_boxsizer.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_metrics.h"

namespace vorn::gui::wx {

UIntEditWithHexOption::UIntEditWithHexOption(wxWindow* parent, std::uint64_t value, long style)
    : Panel(parent, style), edit_(new UIntEdit(this, value)), hexBox_(new CheckBox(this, toWxString(tr("hex")))),
      validator_(new UIntValidator(10)) {
    hexBox_->clicked.connect([this](bool on) { setHex(on); }, this);
    auto* sizer = new BoxSizer(wxHORIZONTAL, 0);
    sizer->Add(edit_, 1, wxEXPAND | wxALL, borderSize());
    sizer->Add(hexBox_, 0, wxEXPAND);
    SetSizer(sizer);
    edit_->setValidator(validator_);
    edit_->textCommitted.connect([this](const String& text) { onTextCommitted(text); }, this);
}

void UIntEditWithHexOption::setValue(std::uint64_t value) {
    edit_->setValue(value);
}

std::uint64_t UIntEditWithHexOption::value() const {
    return edit_->value();
}

bool UIntEditWithHexOption::isHex() const {
    return hexBox_->GetValue();
}

void UIntEditWithHexOption::setHex(bool on) {
    hexBox_->SetValue(on);
    const std::uint64_t shown = value();
    const int base = on ? 16 : 10;
    validator_->setBase(base);
    validator_->setMinDigits(isHex() ? hexDigits_ : 0);
    edit_->setBase(base);
    edit_->setValue(shown);
}

void UIntEditWithHexOption::showMultiple() {
    edit_->showMultiple();
}

void UIntEditWithHexOption::setBuddyValue(double value) {
    setValue(buddyToUInt64(value));
    Update();
    valueChanged.emit(this->value());
}

BuddyTraits UIntEditWithHexOption::buddyTraits() const {
    return edit_->buddyTraits();
}

void UIntEditWithHexOption::onTextCommitted(const String& text) {
    bool ok = false;
    const std::uint64_t number = parseUInt64(text, base(), ok);
    if (ok) {
        valueChanged.emit(number);
    }
}

}  // namespace vorn::gui::wx
