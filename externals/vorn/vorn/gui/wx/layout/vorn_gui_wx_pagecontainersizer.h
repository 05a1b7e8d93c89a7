#pragma once

#include <wx/sizer.h>

namespace vorn::gui::wx {

// A sizer that passes an enabled state on to what it holds.
class IEnable {
public:
    virtual ~IEnable() = default;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Stacks its pages (windows or sizers) in one rectangle and shows only the
// current one. Disabling it disables its windows and passes the state to
// nested IEnable sizers.
class PageContainerSizer : public wxSizer, public IEnable {
public:
    PageContainerSizer() = default;

    // Both add with proportion 1 and wxEXPAND and pass on the enabled state.
    wxSizerItem* addWindowPage(wxWindow* window);
    wxSizerItem* addSizerPage(wxSizer* sizer);

    // Shows item (unless all items are hidden) and hides the previous one,
    // then lays the containing window out again. Null leaves none current.
    void setCurrentItem(wxSizerItem* item);
    // Looks among the direct items only; an absent page leaves none current.
    void setCurrentWindow(wxWindow* window);
    void setCurrentSizer(wxSizer* sizer);
    wxSizerItem* currentItem() const { return currentItem_; }

    // The largest width and the largest height among all pages, hidden ones too.
    wxSize CalcMin() override;
    // Every page gets the whole rectangle, shown or not.
    void RepositionChildren(const wxSize& minSize) override;

    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

    // Whatever removes an item forgets it as the current one first.
    bool Remove(wxSizer* sizer) override;
    bool Remove(int index) override;
    bool Detach(wxWindow* window) override;
    bool Detach(wxSizer* sizer) override;
    bool Detach(int index) override;
    bool Replace(wxWindow* oldWindow, wxWindow* newWindow, bool recursive = false) override;
    bool Replace(wxSizer* oldSizer, wxSizer* newSizer, bool recursive = false) override;
    bool Replace(size_t index, wxSizerItem* newItem) override;
    void Clear(bool deleteWindows = false) override;

    // Shows or hides only the current page, and remembers the choice for
    // pages made current later.
    void ShowItems(bool show) override;
    bool AreAnyItemsShown() const override { return currentItem_ != nullptr; }

protected:
    // New pages start hidden.
    wxSizerItem* DoInsert(size_t index, wxSizerItem* item) override;

private:
    wxSizerItem* itemAt(int index) const;  // null when out of range
    void forgetIfCurrent(const wxSizerItem* item);

    wxSizerItem* currentItem_ = nullptr;
    bool itemsShown_ = true;
    bool enabled_ = true;
};

}  // namespace vorn::gui::wx
