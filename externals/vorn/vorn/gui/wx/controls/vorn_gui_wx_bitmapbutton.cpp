#include "vorn/gui/wx/controls/vorn_gui_wx_bitmapbutton.h"

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"

namespace vorn::gui::wx {

namespace {

// The light box behind a state's icon when it has no hover icon of its own.
Icon hoverBox(const Icon& icon) {
    if (icon.empty()) {
        return Icon();
    }
    return Icon(std::make_shared<IconSourceBackground>(icon.source(), fixedIconColour(wxColour(0xE2, 0xE5, 0xEE)),
                                                       fixedIconColour(wxColour(0x33, 0x5E, 0xA8)), 1),
                String());
}

}  // namespace

// ---- BitmapButton ----------------------------------------------------------

BitmapButton::BitmapButton(wxWindow* parent, const Icon& icon)
    : wxBitmapButton(parent, wxID_ANY, icon.getBitmap(parent), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                     wxDefaultValidator, "button"),
      normalIcon(icon) {
    SetBackgroundColour(getThemeColour(15));
    SetForegroundColour(getThemeColour(18));
    Bind(wxEVT_BUTTON, &BitmapButton::onClicked, this);
}

void BitmapButton::setPressedIcon(const Icon& icon) {
    pressedIcon = icon;
    SetBitmapPressed(icon.getBitmap(this));
}

void BitmapButton::setHoverIcon(const Icon& icon) {
    hoverIcon = icon;
    SetBitmapCurrent(icon.getBitmap(this));
}

void BitmapButton::setDisabledIcon(const Icon& icon) {
    disabledIcon = icon;
    SetBitmapDisabled(icon.getBitmap(this));
}

void BitmapButton::updateBitmaps() {
    SetBitmap(normalIcon.getBitmap(this), wxLEFT);
    // (icon, setter) pairs of the optional states.
    const std::pair<const Icon*, void (wxAnyButton::*)(const wxBitmapBundle&)> optional[] = {
        {&hoverIcon, &wxAnyButton::SetBitmapCurrent},
        {&pressedIcon, &wxAnyButton::SetBitmapPressed},
        {&disabledIcon, &wxAnyButton::SetBitmapDisabled},
    };
    for (const auto& [icon, set] : optional) {
        if (!icon->empty()) {
            (this->*set)(icon->getBitmap(this));
        }
    }
}

void BitmapButton::onClicked(wxCommandEvent& event) {
    emitClickedOrSkip(event);
}

void BitmapButton::emitClickedOrSkip(wxCommandEvent& event) {
    if (!clicked.impl()->hasLiveSlots()) {
        event.Skip();
        return;
    }
    clicked.emit();
}

// ---- BitmapToggleButton ----------------------------------------------------

BitmapToggleButton::BitmapToggleButton(wxWindow* parent) : BitmapButton(parent, Icon()) {}

void BitmapToggleButton::addState(int value, const Icon& icon, const Icon& hoverIcon, const Icon& pressedIcon) {
    states_.push_back({value, icon, hoverIcon.empty() ? hoverBox(icon) : hoverIcon, pressedIcon});
    if (states_.size() == 1) {
        currentIndex_ = 0;
        show(states_.front());
    }
}

int BitmapToggleButton::value() const {
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(states_.size())) {
        return -1;
    }
    return states_[static_cast<std::size_t>(currentIndex_)].value;
}

void BitmapToggleButton::setValue(int value) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].value == value) {
            currentIndex_ = static_cast<int>(i);
            show(states_[i]);
            return;
        }
    }
}

void BitmapToggleButton::updateBitmaps() {
    if (value() != -1) {
        show(states_[static_cast<std::size_t>(currentIndex_)]);
    }
}

void BitmapToggleButton::show(const ToggleState& state) {
    SetBitmapLabel(state.icon.getBitmap(this));
    SetBitmapCurrent(state.hoverIcon.getBitmap(this));
    SetBitmapPressed(state.pressedIcon.getBitmap(this));
}

void BitmapToggleButton::advance() {
    if (states_.empty()) {
        return;
    }
    currentIndex_ = (currentIndex_ + 1) % static_cast<int>(states_.size());
    const ToggleState& state = states_[static_cast<std::size_t>(currentIndex_)];
    show(state);
    stateChanged.emit(state.value);
}

void BitmapToggleButton::onClicked(wxCommandEvent& event) {
    const GuardedPtr<BitmapToggleButton> self(this);
    advance();
    if (self) {
        emitClickedOrSkip(event);
    }
}

// ---- MomentaryBitmapButton -------------------------------------------------

MomentaryBitmapButton::MomentaryBitmapButton(wxWindow* parent, const Icon& icon) : BitmapButton(parent, icon) {
    Bind(wxEVT_LEFT_DOWN, &MomentaryBitmapButton::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &MomentaryBitmapButton::onLeftUp, this);
}

void MomentaryBitmapButton::setPressed(bool pressed) {
    if (pressed != pressed_) {
        pressed_ = pressed;
        pressedChanged.emit(pressed);
    }
}

void MomentaryBitmapButton::onLeftDown(wxMouseEvent& event) {
    event.Skip();
    setPressed(true);
}

void MomentaryBitmapButton::onLeftUp(wxMouseEvent& event) {
    event.Skip();
    setPressed(false);
}

}  // namespace vorn::gui::wx
