#include "vorn/gui/wx/containers/vorn_gui_wx_tabcontrol.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

#include <deque>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabbar.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_pagecontainersizer.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {
namespace {

constexpr int buttonFaceColour = 15;

bool isWithin(const wxWindow* window, const wxWindow* ancestor) {
    for (; window != nullptr; window = window->GetParent()) {
        if (window == ancestor) {
            return true;
        }
    }
    return false;
}

// The windows of a sizer and its nested sizers, breadth first.
std::vector<wxWindow*> windowsIn(wxSizer* sizer) {
    std::vector<wxWindow*> windows;
    std::deque<wxSizer*> pending{sizer};
    while (!pending.empty()) {
        for (wxSizerItem* item : pending.front()->GetChildren()) {
            if (wxWindow* window = item->GetWindow()) {
                windows.push_back(window);
            } else if (wxSizer* nested = item->GetSizer()) {
                pending.push_back(nested);
            }
        }
        pending.pop_front();
    }
    return windows;
}

}  // namespace

TabControl::TabControl(wxWindow* parent, const int& style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      tabBar_(new TabBar(this)),
      content_(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")),
      pageSizer_(new PageContainerSizer), style_(style) {
    SetBackgroundColour(getThemeColour(buttonFaceColour));
    content_->SetBackgroundColour(getThemeColour(buttonFaceColour));
    if ((style & plainBar) != 0) {
        disableDragging();
        disableCloseButton();
        disableNewGroupEntry();
        disableManageEntry();
        disableGroupButton();
        disableScrollButtons();
        disableWindowList();
    }
    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(pageSizer_, 1, wxEXPAND);
    content_->SetSizer(contentSizer);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tabBar_, 0, wxEXPAND);
    sizer->Add(content_, 1, wxEXPAND);
    SetSizer(sizer);
    setFlat((style & flatLook) != 0);
    tabBar_->currentPageChanged.connect([this](TabPage page) { showPage(page); }, this);
    tabBar_->closePageRequested.connect([this](TabPage page) { onCloseRequested(page); }, this);
    tabBar_->newGroupRequested.connect([this] { newGroupRequested.emit(); }, this);
    tabBar_->manageGroupsRequested.connect([this] { manageGroupsRequested.emit(); }, this);
}

void TabControl::addPage(const TabPage& page, const TabEntry& entry, int index) {
    const bool first = tabBar_->currentPage().isEmpty();
    tabBar_->insertTab(page, entry, index);
    putIntoContent(page);
    if (first) {
        selectPage(page);
    }
}

void TabControl::putIntoContent(const TabPage& page) {
    if (wxWindow* window = page.window()) {
        window->Reparent(content_);
        pageSizer_->addWindowPage(window);
    } else if (wxSizer* sizer = page.sizer()) {
        for (wxWindow* window : windowsIn(sizer)) {
            if (!isWithin(window, content_)) {
                window->Reparent(content_);
            }
        }
        pageSizer_->addSizerPage(sizer);
    }
}

bool TabControl::selectPage(const TabPage& page) {
    const bool selected = tabBar_->selectPage(page);
    Layout();
    return selected;
}

TabPage TabControl::currentPage() const {
    return tabBar_->currentPage();
}

TabPage TabControl::page(int index) const {
    return tabBar_->page(index);
}

int TabControl::pageCount() const {
    return tabBar_->tabCount();
}

int TabControl::currentIndex() const {
    return tabBar_->currentIndex();
}

const TabEntry& TabControl::entry(const TabPage& page) const {
    return tabBar_->entry(page);
}

bool TabControl::isPageHidden(const TabPage& page) const {
    return tabBar_->isTabHidden(page);
}

void TabControl::setPageHidden(const TabPage& page, bool hidden) {
    tabBar_->setTabHidden(page, hidden);
    tabsChanged.emit();
}

void TabControl::setCurrentIndex(int index) {
    tabBar_->setCurrentIndex(index);
    Layout();
}

void TabControl::setFlat(bool flat) {
    tabBar_->setFlat(flat);
    if (wxSizerItem* item = content_->GetSizer()->GetItem(pageSizer_)) {
        item->SetBorder(flat ? 1 : 0);
        item->SetFlag(item->GetFlag() | wxALL);
    }
    content_->Layout();
}

void TabControl::showPage(const TabPage& page) {
    wxSizerItem* item = nullptr;
    if (page.window() != nullptr) {
        item = pageSizer_->GetItem(page.window(), false);
    } else if (page.sizer() != nullptr) {
        item = pageSizer_->GetItem(page.sizer(), false);
    }
    pageSizer_->setCurrentItem(item);
    currentPageChanged.emit(page);
    currentWindowChanged.emit(page.window());
}

void TabControl::onCloseRequested(const TabPage& page) {
    if (closePageRequested.impl()->hasLiveSlots()) {
        closePageRequested.emit(page);
    } else if (closeWindowRequested.impl()->hasLiveSlots()) {
        closeWindowRequested.emit(page.window());
    } else if (tabBar_->entry(page).closable) {
        removePage(page);
    }
}

void TabControl::removePage(const TabPage& page) {
    wxWeakRef<wxWindow> window(page.window());
    GuardedPtr<TabControl> self(this);
    tabBar_->removeTab(page);
    // A listener may destroy the control; then nothing more is done.
    pageRemoved.emit(page);
    if (!self) {
        return;
    }
    windowRemoved.emit(page.window());
    if (!self) {
        return;
    }
    if (page.isWindow()) {
        if (window) {
            pageSizer_->Detach(window.get());
            window->Destroy();
        }
    } else if (page.sizer() != nullptr) {
        pageSizer_->Remove(page.sizer());
    }
}

void TabControl::disableWindowList() {
    tabBar_->setButtonShown(TabBar::windowListButton, false);
}

void TabControl::disableScrollButtons() {
    tabBar_->setButtonShown(TabBar::scrollLeft, false);
}

void TabControl::disableGroupButton() {
    tabBar_->setButtonShown(TabBar::groupButton, false);
}

void TabControl::disableCloseButton() {
    tabBar_->setButtonShown(TabBar::closeButton, false);
}

void TabControl::disableDragging() {
    tabBar_->setDragEnabled(false);
}

void TabControl::disableManageEntry() {
    tabBar_->setManageEntryShown(false);
}

void TabControl::disableNewGroupEntry() {
    tabBar_->setNewGroupEntryShown(false);
}

}  // namespace vorn::gui::wx
