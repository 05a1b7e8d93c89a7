#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>

#include <cstdint>
#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

class wxAuiToolBar;
class wxAuiToolBarItem;
class wxMenuItem;
class wxToolBarToolBase;
class wxWindow;

namespace vorn::gui::wx {

class Action;

// What a command is run with: the action, where the request came from and a
// value. The handler sets handled.
struct ActionEventArgs {
    explicit ActionEventArgs(Action* action) : action(action) {}
    // A value that is also its own source (a menu or tool id, for instance).
    ActionEventArgs(Action* action, std::intptr_t value) : action(action), source(value), value(value) {}
    ActionEventArgs(Action* action, const void* source)
        : action(action), source(reinterpret_cast<std::intptr_t>(source)) {}

    bool handled = false;
    Action* action = nullptr;
    std::intptr_t source = 0;
    std::intptr_t value = 0;
    // For the command's answer; always zero when made.
    std::intptr_t result = 0;
};

// The label up to its first tab, with the mnemonic markers taken out ("&&"
// stays as one "&").
String cleanLabel(const String& label);
// The part of the label after its first tab (the shortcut), or empty.
String shortcutPart(const String& label);

// A user command: an id, a label with an optional shortcut after a tab, tool
// tip and status texts, icons, a help id and its state. It lives in the action
// handler's list from construction to destruction, and the handler brings
// every menu item and tool showing it up to date.
class Action : public GuardedObject {
public:
    enum Flag : std::uint32_t {
        Enabled = 1u << 0,
        Checked = 1u << 1,
        Checkable = 1u << 2,
        // Runs only from its tool's drop-down, never as a menu command.
        DropDown = 1u << 3,
        // Texts or icons changed: menu items and tools are rebuilt.
        LayoutChanged = 1u << 4,
        // Enabled or checked changed: pushed to the items as it is.
        StateChanged = 1u << 5,
    };

    // -1: a new unique id.
    explicit Action(std::int32_t id = -1);
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    ~Action() override;

    // The shortcut read from the label also becomes the default shortcut.
    void setUp(wxWindow* window, const String& label, const String& statusText = {}, const Icon& icon = {});

    std::int32_t id() const { return id_; }
    std::uint32_t flags() const { return flags_; }
    wxWindow* window() const { return window_; }

    const String& label() const { return label_; }
    void setLabel(const String& label);
    const String& cleanLabel() const;
    const wxAcceleratorEntry& shortcut() const { return shortcut_; }
    const wxAcceleratorEntry& defaultShortcut() const { return defaultShortcut_; }
    // Key code 0: no shortcut.
    void setShortcut(int flags, int keyCode);
    // The toolkit's (localised) text of the shortcut; empty without one.
    String shortcutText() const;
    // The clean label and, with a shortcut, " (" shortcut ")".
    const String& displayText() const;
    // The tool tip, else the display text.
    String toolTipText() const;

    // Shown beside the label in pop-up menus.
    const String& popupText() const { return popupText_; }
    void setPopupText(const String& text);
    // The persistent name shortcut schemes know the action by.
    const std::string& key() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    const String& statusText() const { return statusText_; }
    void setStatusText(const String& text);
    const String& toolTip() const { return toolTip_; }
    void setToolTip(const String& text);
    // The tip of the action's help id.
    const String& tip() const { return tip_; }
    void setTip(const String& text);
    const std::string& helpId() const { return helpId_; }
    // The help id's key as text.
    const String& keyText() const { return keyText_; }
    void setHelpId(const std::string& id);

    const Icon& icon() const { return icon_; }
    // The normal icon in the theme's grey of disabled text.
    const Icon& themedIcon() const { return themedIcon_; }
    void setIcon(const Icon& icon);
    // Shown instead of the icon while the action is checked.
    const Icon& checkedIcon() const { return checkedIcon_; }
    void setCheckedIcon(const Icon& icon);

    bool isEnabled() const { return (flags_ & Enabled) != 0; }
    void enable(bool on = true);
    bool isChecked() const { return (flags_ & Checked) != 0; }
    // Emits triggered with the new state.
    void check(bool on = true);
    bool isCheckable() const { return (flags_ & Checkable) != 0; }
    void setCheckable(bool on = true);
    bool hasDropDown() const { return (flags_ & DropDown) != 0; }
    void setDropDown(bool on = true);

    // A checkable action toggles; then triggered is emitted.
    void trigger(ActionEventArgs& args);

    // Both change bits; setting them asks the handler for one update.
    void markChanged(bool on);
    void setStateChanged(bool on);

    // The item takes the action's texts, shortcut, kind, icons and state. A
    // menu rebuilds the item, in place, so its kind and bitmaps take effect.
    void updateMenuItem(wxMenuItem& item) const;
    void updateToolItem(wxToolBarToolBase& tool) const;
    void updateAuiToolItem(wxAuiToolBar& toolBar, wxAuiToolBarItem& tool) const;
    // Adds the action's tool (a check tool when checkable) and has the
    // handler keep the tool bar up to date for the action's window; nothing
    // without a window.
    void addToToolBar(wxAuiToolBar& toolBar);

    // (checked, arguments) each time the action runs or is checked.
    Signal<bool, ActionEventArgs&> triggered;

private:
    friend void registerAction(Action& action, std::int32_t id);

    // Sets the bits in mask to on; true when that changed them.
    bool setFlags(std::uint32_t mask, bool on);
    // Stores text into field when it differs, and marks the action changed.
    void setText(String& field, const String& text);
    const Icon& toolIcon() const;

    wxWindow* window_ = nullptr;
    std::int32_t id_ = -1;
    // The id came from the toolkit's pool and goes back there.
    bool ownsId_ = false;
    wxAcceleratorEntry shortcut_;
    wxAcceleratorEntry defaultShortcut_;
    String keyText_;
    String label_;
    mutable String cleanLabel_;
    mutable String displayText_;
    String statusText_;
    String popupText_;
    std::string key_;
    String toolTip_;
    String tip_;
    Icon icon_;
    Icon themedIcon_;
    Icon checkedIcon_;
    std::string helpId_;
    std::uint32_t flags_ = 0;
};

// Gives the action its id (-1: a new unique one), resets its state to enabled,
// unchecked and not checkable, and files it with the action handler.
void registerAction(Action& action, std::int32_t id);

// What a menu item runs: the handler triggers the action.
void menuActivated(Action& action);

// The faded look of a disabled tool: every channel at about half (255 gives
// 126) and masked pixels transparent black. The bitmap itself is not changed.
wxBitmap disabledBitmap(const wxBitmap& bitmap);

// The pixel rule of disabledBitmap on separate planes: rgb 3 bytes and alpha
// 1 byte per pixel; mask (null: none) 3 bytes per pixel as the mask's image
// gives them, a red of 0 meaning masked.
void fadePixels(unsigned char* rgb, unsigned char* alpha, const unsigned char* mask, std::size_t pixels);

}  // namespace vorn::gui::wx
