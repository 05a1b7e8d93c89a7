#pragma once

#include <wx/sizer.h>

#include <unordered_set>

namespace vorn::gui::wx {

// A box sizer that keeps a gap between its items: before each layout it puts
// its own spacers between the caller's items (at the odd positions, so index
// based calls count them) and shows each spacer exactly when the item before
// it takes space.
class BoxSizer : public wxBoxSizer {
public:
    BoxSizer(int orientation, int spacing);

    int spacing() const { return spacing_; }
    // Takes effect at the next layout.
    void setSpacing(int spacing) { spacing_ = spacing; }

    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;

    using wxBoxSizer::Detach;
    using wxBoxSizer::Remove;
    using wxBoxSizer::Replace;
    bool Remove(int index) override;
    bool Detach(int index) override;
    bool Replace(size_t index, wxSizerItem* item) override;
    void Clear(bool deleteWindows = false) override;

private:
    void updateSpacers();
    bool spacersInPlace() const;
    void rebuildSpacers();
    void showSpacersWithTheirItems();
    wxSize spacerSize() const;
    wxSizerItem* makeSpacer() const;
    void forgetItemAt(size_t index);

    int spacing_;
    std::unordered_set<wxSizerItem*> spacers_;
};

}  // namespace vorn::gui::wx
