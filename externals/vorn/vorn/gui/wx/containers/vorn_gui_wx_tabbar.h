#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "vorn/gui/wx/containers/vorn_gui_wx_tabbaritem.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabpage.h"
#include "vorn/gui/wx/core/vorn_gui_wx_animtimer.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dropshadow.h"
#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"
#include "vorn/signal/vorn_signal.h"

class wxMenu;

namespace vorn::gui::wx {

// An owner-drawn strip of tabs, one row high, with animated layout. Tabs
// belong to groups, of which one is shown. The bar shows no pages: it
// reports selection, additions, removals and close requests.
class TabBar : public Panel {
public:
    // The buttons besides the tabs, as a hit test names them.
    enum Button {
        noButton = 0,
        windowListButton = 1,
        closeButton = 2,
        groupButton = 3,
        scrollLeft = 4,
        scrollRight = 5
    };

    explicit TabBar(wxWindow* parent);
    ~TabBar() override;

    // index: within the current group; outside it appends.
    void insertTab(const TabPage& page, const TabEntry& entry, int index);
    void addWindowTab(wxWindow* window, const TabEntry& entry);
    void removeTab(const TabPage& page);
    // Switches to the page's group when needed; false when no tab shows it.
    bool selectPage(const TabPage& page);
    // By position in the current group, clamped.
    void setCurrentIndex(int index);

    TabPage currentPage() const;
    int currentIndex() const;
    TabPage page(int index) const;
    int tabCount() const { return static_cast<int>(allTabs_.size()); }
    // Within the current group; -1 when absent.
    int indexOf(const TabPage& page) const;
    const TabEntry& entry(const TabPage& page) const;
    const TabEntry& entryAt(int index) const;
    void setEntry(int index, const TabEntry& entry);
    void setTabHidden(const TabPage& page, bool hidden);
    bool isTabHidden(const TabPage& page) const;
    void ensureVisible(const TabPage& page);

    // Groups: index 0 is the built-in "Ungrouped", then the named ones.
    TabGroup* addGroup(const String& name);
    void setCurrentGroup(TabGroup* group);
    TabGroup* currentGroup() const { return currentGroup_; }
    int groupCount() const { return static_cast<int>(groups_.size()) + 1; }
    TabGroup* group(int index) const;
    // The "New Group..." entry's id asks for a new group instead.
    void selectGroupById(const Uuid& id);
    const Uuid& newGroupId() const { return newGroupEntry_.id; }

    void setFlat(bool flat);
    bool isFlat() const { return flat_; }
    void setDragEnabled(bool enabled) { dragEnabled_ = enabled; }
    // Either scroll button stands for both.
    void setButtonShown(Button which, bool shown);
    void setNewGroupEntryShown(bool shown) { newGroupEntryShown_ = shown; }
    void setManageEntryShown(bool shown) { manageEntryShown_ = shown; }

    // Geometry for callers that place things by the tabs.
    int scrollIndex() const { return currentGroup_->scrollIndex; }
    int maxScrollIndex() const { return maxScrollIndex_; }
    wxRect tabRect(const TabPage& page) const;
    wxRect buttonRect(Button button) const;
    bool isAnimating() const { return layoutAnimating_ || hoverAnimating_; }
    // The button hit at point, or the tab (tab is null for none).
    Button hitTest(const wxPoint& point, TabItem** tab) const;

    // The menus of the window-list and group buttons. Choosing the item with
    // the id firstMenuId + i runs the i-th action.
    using MenuActions = std::vector<std::function<void()>>;
    static constexpr int firstMenuId = wxID_HIGHEST + 1;
    MenuActions fillWindowList(wxMenu& menu);
    MenuActions fillGroupMenu(wxMenu& menu);

    // The close button's action, also for callers with their own button.
    void requestCloseOfCurrent();
    void scrollBy(int tabs);

    // The steps of a drag that started with a left press on the bar.
    void onDragStarted();
    void onDragMoved(const wxPoint& point);
    void onDragEnded(const wxPoint& point);
    void onDragCancelled();

    Signal<wxWindow*> currentWindowChanged;
    Signal<wxWindow*> windowRemoved;
    Signal<wxWindow*> windowAdded;
    Signal<wxWindow*> closeWindowRequested;
    Signal<TabPage> currentPageChanged;
    Signal<TabPage> pageRemoved;
    Signal<TabPage> pageAdded;
    Signal<TabPage> closePageRequested;
    Signal<> newGroupRequested;
    Signal<> manageGroupsRequested;

protected:
    void onPaint(wxPaintEvent& event) override;

private:
    struct ButtonSlot {
        TabItem TabBar::*item;
        bool TabBar::*shown;
    };
    static const ButtonSlot buttonSlots[5];

    TabItem* findTab(const TabPage& page) const;
    TabItem* button(Button which);
    const TabItem* button(Button which) const;
    void makeButton(TabItem& item, const char* path, void (TabBar::*action)());
    int tabWidth(const TabItem& tab) const;
    void updateHeight();
    void relayout();
    void computeMaxScrollIndex();
    void layoutTabs(bool animate);
    void renumber();
    void selectTab(TabItem* tab);
    void announceSelection();
    void updateTimer();
    void onTick();
    bool animateLayout(float step);
    bool animateHover(float step);
    void updateHover(const wxPoint& point, bool inside);
    void onMouseDown(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onSize(wxSizeEvent& event);
    void showWindowList();
    void showGroupMenu();
    void popUpMenu(wxMenu& menu, const MenuActions& actions, int x);
    void paintBar(wxDC& dc);
    template <class Painter>
    void paintItems(wxDC& dc, const Painter& painter);

    std::vector<std::unique_ptr<TabItem>> allTabs_;
    RefCountedGuardedPtr<AnimTimer> animTimer_;
    int maxTabWidth_;
    int minTabWidth_;
    TabItem* currentTab_ = nullptr;
    int dragStartX_ = 0;
    bool flat_ = false;
    bool hoverAnimating_ = false;
    bool layoutAnimating_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    TabItem scrollLeftButton_;
    TabItem scrollRightButton_;
    TabItem windowListButton_;
    TabItem closeButton_;
    TabItem groupButton_;
    Button pressedButton_ = noButton;
    int margin_ = 2;
    int maxScrollIndex_ = 0;
    int scrollDirection_ = 0;
    double scrollElapsed_ = 0.0;
    bool dragEnabled_ = false;
    bool closeButtonShown_ = false;
    bool newGroupEntryShown_ = true;
    bool manageEntryShown_ = true;
    bool groupButtonShown_ = true;
    bool scrollButtonsShown_ = true;
    bool windowListShown_ = true;
    bool pressOnTab_ = false;
    TabGroup ungrouped_;
    TabGroup newGroupEntry_;
    std::vector<std::unique_ptr<TabGroup>> groups_;
    TabGroup* currentGroup_;
    int areaLeft_ = 0;
    int areaRight_ = 0;
    wxPoint pressPoint_;
    bool dragging_ = false;
    wxBitmap backBuffer_;
    DropShadow tabShadow_;
};

}  // namespace vorn::gui::wx
