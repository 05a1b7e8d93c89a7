#pragma once

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <functional>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_transientframe.h"
#include "vorn/signal/vorn_guardedobject.h"

namespace vorn::gui::wx {

class ScrolledMenu;

struct ScrolledMenuEntry {
    String label;
    // May be invalid.
    wxBitmap icon;
    // May be empty.
    std::function<void()> action;
};

// The list of a scrolled menu: entries with an icon gutter, one highlighted
// under the mouse or the keyboard, scrolled one entry at a time.
class ScrolledMenuPanel : public wxScrolled<wxWindow>, public GuardedObject {
public:
    explicit ScrolledMenuPanel(ScrolledMenu& menu);

    void addEntry(ScrolledMenuEntry entry);
    int count() const { return static_cast<int>(entries_.size()); }
    int entryHeight() const { return entryHeight_; }
    int current() const { return current_; }
    int highlighted() const { return highlighted_; }

    int preferredWidth();
    void updateVirtualSize();
    // Runs the entry's action and closes the menu; nothing for an index
    // without an action.
    void activate(int index);
    void setCurrent(int index);
    void setCurrentClamped(int index);
    // The entry under a client point, or -1.
    int hitTest(wxPoint point) const;
    void hover(int index);

    // False when the event was passed on.
    bool handleMouse(wxMouseEvent& event);
    void handleKey(wxKeyEvent& event);

private:
    struct Colours;

    void scrollIntoView(int index);
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    Colours colours() const;
    void drawGutter(wxDC& dc, const Colours& colours, int top, int height) const;
    void updateHighlightBitmap(const Colours& colours);

    ScrolledMenu& menu_;
    std::vector<ScrolledMenuEntry> entries_;
    int entryHeight_;
    int current_ = -1;
    int mouseEntry_ = -1;
    int highlighted_ = -1;
    int pressed_ = -1;
    wxBitmap highlightBitmap_;
};

// A drop-down menu that scrolls when its entries do not fit: choosing an
// entry runs its action and closes the menu.
class ScrolledMenu : public TransientFrame {
public:
    explicit ScrolledMenu(wxWindow* parent);

    void addEntry(const String& label, const wxBitmap& icon, std::function<void()> action);
    // Sized for at most maxVisible entries and placed below (or above) the
    // anchor, in screen coordinates.
    void prepare(const wxRect& anchor, int maxVisible);
    void popup();
    ScrolledMenuPanel& panel() { return *panel_; }

    int filterMouseEvent(wxMouseEvent& event) override;
    int filterKeyDown(wxKeyEvent& event) override;
    int filterKeyUp(wxKeyEvent& event) override;

private:
    ScrolledMenuPanel* panel_;
};

}  // namespace vorn::gui::wx
