#pragma once

#include "vorn/gui/wx/edits/vorn_gui_wx_validator.h"
#include "vorn/gui/wx/knobs/vorn_gui_wx_buddyable.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_rcptr.h"
#include "vorn/signal/vorn_signal.h"

#include <cstdint>

namespace vorn::gui::wx {

class CheckBox;
class UIntEdit;

// An unsigned integer edit with a "hex" check box at its right that switches
// between decimal and hexadecimal; the value stays, only its text changes.
class UIntEditWithHexOption : public Panel, public Buddyable {
public:
    UIntEditWithHexOption(wxWindow* parent, std::uint64_t value, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // Shows the value in the current base; emits nothing.
    void setValue(std::uint64_t value);
    // The text in the current base; 0 when it does not parse.
    std::uint64_t value() const;
    int base() const { return isHex() ? 16 : 10; }
    void setHex(bool on);
    bool isHex() const;
    // An empty text with the hint that it stands for several values.
    void showMultiple();

    UIntEdit* edit() const { return edit_; }
    CheckBox* hexBox() const { return hexBox_; }

    double buddyValue() const override { return static_cast<double>(value()); }
    // Emits valueChanged, also when the value stays.
    void setBuddyValue(double value) override;
    BuddyTraits buddyTraits() const override;

    // The user committed a number.
    Signal<std::uint64_t> valueChanged;

private:
    void onTextCommitted(const String& text);

    UIntEdit* edit_;
    CheckBox* hexBox_;
    RCPtr<UIntValidator> validator_;
    // Hexadecimal texts are padded to it; nothing in the program sets it.
    int hexDigits_ = 0;
};

}  // namespace vorn::gui::wx
