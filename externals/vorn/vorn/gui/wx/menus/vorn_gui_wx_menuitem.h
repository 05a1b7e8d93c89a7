#pragma once

#include <wx/menu.h>

#include <functional>
#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

namespace vorn::gui::wx {

// The toolkit's menu item: runs its callback when chosen and carries its
// icons (each with a greyed form for the disabled item) and the key of the
// action it stands for.
class MenuItem : public wxMenuItem {
public:
    MenuItem(wxMenu* parent, int id, const String& text, const String& help, wxItemKind kind = wxITEM_NORMAL);

    const std::function<void()>& action() const { return action_; }
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    // Also the item's bitmap; the empty icon clears both forms.
    void setIcon(const Icon& icon);
    void setHighlightedIcon(const Icon& icon);
    const Icon& icon() const { return icon_; }
    const Icon& highlightedIcon() const { return highlightedIcon_; }
    const Icon& disabledIcon() const { return disabledIcon_; }
    const Icon& highlightedDisabledIcon() const { return highlightedDisabledIcon_; }

    const std::string& actionKey() const { return actionKey_; }
    void setActionKey(std::string key) { actionKey_ = std::move(key); }

private:
    std::function<void()> action_;
    Icon icon_;
    Icon highlightedIcon_;
    Icon disabledIcon_;
    Icon highlightedDisabledIcon_;
    std::string actionKey_;
};

}  // namespace vorn::gui::wx
