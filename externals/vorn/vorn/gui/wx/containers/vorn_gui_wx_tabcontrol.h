#pragma once

#include <type_traits>  // <wx/weakref.h>, reached through <wx/panel.h>, needs it first

#include <wx/panel.h>

#include "vorn/gui/wx/containers/vorn_gui_wx_tabpage.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

class PageContainerSizer;
class TabBar;

// A tab bar above a content area that shows the page of the current tab.
// Pages are windows or sizers.
class TabControl : public wxPanel, public GuardedObject {
public:
    enum Style {
        // No dragging, close button, group menu entries or extra buttons.
        plainBar = 2,
        // The bar's flat look and a 1-pixel border around the pages.
        flatLook = 4,
    };

    TabControl(wxWindow* parent, const int& style);

    // index: within the current tab group; outside it appends. The first
    // page added becomes current.
    void addPage(const TabPage& page, const TabEntry& entry, int index);
    void addWindow(wxWindow* window, const TabEntry& entry) { addPage(TabPage(window), entry, -1); }
    void addWindow(wxWindow* window, const TabEntry& entry, int index) { addPage(TabPage(window), entry, index); }
    // False when no tab shows the page.
    bool selectPage(const TabPage& page);
    bool selectWindow(wxWindow* window) { return selectPage(TabPage(window)); }

    TabPage currentPage() const;
    TabPage page(int index) const;
    int pageCount() const;
    int currentIndex() const;
    const TabEntry& entry(const TabPage& page) const;
    bool isPageHidden(const TabPage& page) const;
    void setPageHidden(const TabPage& page, bool hidden);
    void setCurrentIndex(int index);
    void setFlat(bool flat);
    // The default close: removes the tab, tells the listeners and destroys
    // the page.
    void removePage(const TabPage& page);

    void disableWindowList();
    void disableScrollButtons();
    void disableGroupButton();
    void disableCloseButton();
    void disableDragging();
    void disableManageEntry();
    void disableNewGroupEntry();

    TabBar* tabBar() const { return tabBar_; }
    wxPanel* content() const { return content_; }
    PageContainerSizer* pageSizer() const { return pageSizer_; }
    int style() const { return style_; }

    Signal<wxWindow*> currentWindowChanged;
    Signal<wxWindow*> windowRemoved;
    Signal<wxWindow*> closeWindowRequested;
    Signal<TabPage> currentPageChanged;
    Signal<TabPage> pageRemoved;
    Signal<TabPage> closePageRequested;
    Signal<> newGroupRequested;
    Signal<> manageGroupsRequested;
    Signal<> tabsChanged;

private:
    void putIntoContent(const TabPage& page);
    void showPage(const TabPage& page);
    void onCloseRequested(const TabPage& page);

    TabBar* tabBar_;
    wxPanel* content_;
    PageContainerSizer* pageSizer_;
    int style_;
};

}  // namespace vorn::gui::wx
