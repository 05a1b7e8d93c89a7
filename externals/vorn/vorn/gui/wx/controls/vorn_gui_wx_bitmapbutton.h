#pragma once

#include <wx/bmpbuttn.h>

#include <vector>

#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// An image-only button whose images come from icons, so they follow the
// window's resolution. A click with nobody on clicked travels on.
class BitmapButton : public wxBitmapButton, public GuardedObject {
public:
    BitmapButton(wxWindow* parent, const Icon& icon);

    void setPressedIcon(const Icon& icon);
    void setHoverIcon(const Icon& icon);
    void setDisabledIcon(const Icon& icon);
    // Renders every icon again for the window.
    virtual void updateBitmaps();

    Signal<> clicked;

protected:
    virtual void onClicked(wxCommandEvent& event);
    // Emits clicked, or lets the event travel on when nobody listens.
    void emitClickedOrSkip(wxCommandEvent& event);

    Icon normalIcon;
    Icon pressedIcon;
    Icon hoverIcon;
    Icon disabledIcon;
};

// A button that steps through a list of states, each with a value and its
// own images, one step per click.
class BitmapToggleButton : public BitmapButton {
public:
    struct ToggleState {
        int value = 0;
        Icon icon;
        Icon hoverIcon;
        Icon pressedIcon;
    };

    explicit BitmapToggleButton(wxWindow* parent);

    // Without a hover icon the state's icon on a light box stands in.
    void addState(int value, const Icon& icon, const Icon& hoverIcon = Icon(), const Icon& pressedIcon = Icon());
    // -1 without a current state.
    int value() const;
    // The first state of that value, without a signal; unknown values change nothing.
    void setValue(int value);
    void updateBitmaps() override;

    // The new state's value after a click.
    Signal<int> stateChanged;

protected:
    void onClicked(wxCommandEvent& event) override;

private:
    void show(const ToggleState& state);
    void advance();

    int currentIndex_ = 0;
    std::vector<ToggleState> states_;
};

// Reports while the left mouse button holds it down.
class MomentaryBitmapButton : public BitmapButton {
public:
    MomentaryBitmapButton(wxWindow* parent, const Icon& icon);

    // Emits pressedChanged when the state changes.
    void setPressed(bool pressed);
    bool isPressed() const { return pressed_; }

    Signal<bool> pressedChanged;

private:
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);

    bool pressed_ = false;
};

}  // namespace vorn::gui::wx
