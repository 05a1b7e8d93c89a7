#pragma once

#include <vector>

#include "vorn/gui/wx/windows/vorn_gui_wx_panel.h"

namespace vorn::gui::wx {

// Holds a list of windows and shows one of them, sized to fill the
// container. The owner decides which page is current.
class PageContainer : public Panel {
public:
    explicit PageContainer(wxWindow* parent);

    // The first page becomes current; later pages stay hidden.
    void addPage(wxWindow* page);
    // Null hides the current page; a window that is no page keeps the
    // current one.
    void setCurrentPage(wxWindow* page);
    // Negative: none; at or beyond the count: no change.
    void setCurrentIndex(int index);

    wxWindow* currentPage() const { return current_; }
    wxWindow* page(int index) const;
    int indexOf(const wxWindow* page) const;
    bool contains(const wxWindow* page) const { return indexOf(page) >= 0; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

protected:
    // The largest best size among all pages, hidden ones too; 16 x 16 empty.
    wxSize DoGetBestSize() const override;

private:
    void onSize(wxSizeEvent& event);
    void sizePage(wxWindow* page, int flags);
    void sizeShownPages(int flags);
    void resizeWorkaround();

    std::vector<wxWindow*> pages_;
    wxWindow* current_ = nullptr;
    wxSize lastClientSize_;
    bool sizedOnce_ = false;
};

}  // namespace vorn::gui::wx
