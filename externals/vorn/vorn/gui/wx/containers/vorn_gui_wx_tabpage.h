#pragma once

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

class wxSizer;
class wxWindow;

namespace vorn::gui::wx {

// The page a tab stands for: a window or a sizer. The empty page is neither.
class TabPage {
public:
    TabPage() = default;
    TabPage(wxWindow* window) : isWindow_(true), pointer_(window) {}  // NOLINT: a window is a page
    TabPage(wxSizer* sizer) : pointer_(sizer) {}                      // NOLINT: a sizer is a page

    bool isWindow() const { return isWindow_; }
    bool isEmpty() const { return pointer_ == nullptr; }
    wxWindow* window() const { return isWindow_ ? static_cast<wxWindow*>(pointer_) : nullptr; }
    wxSizer* sizer() const { return isWindow_ ? nullptr : static_cast<wxSizer*>(pointer_); }

    bool operator==(const TabPage&) const = default;

private:
    bool isWindow_ = false;
    void* pointer_ = nullptr;
};

// The description of one tab; the tab bar keeps its own copy.
struct TabEntry {
    TabEntry() = default;
    explicit TabEntry(String label) : label(std::move(label)) {}
    TabEntry(String label, Icon icon) : label(std::move(label)), icon(std::move(icon)) {}

    String label;
    Icon icon;
    String toolTip;
    // Filled in by the tab bar.
    TabPage page;
    // The tab control's default close handling closes only closable pages.
    bool closable = true;
    // The owner's name for the tab, by which it finds the tab again.
    String key;
    bool iconOnRight = false;
    // Shared with every copy.
    std::shared_ptr<void> clientData;
};

}  // namespace vorn::gui::wx
