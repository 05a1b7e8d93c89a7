#pragma once

#include <wx/combo.h>
#include <wx/listbox.h>

#include "vorn/signal/vorn_signal.h"

namespace vorn::gui::wx {

// The drop-down list of texts of the toolkit's combo box. While it is open
// the entry under the pointer or the arrow keys is selected; a click or Enter
// takes it, closes the list and emits chosen.
class ListViewComboPopup : public wxListBox, public wxComboPopup {
public:
    ListViewComboPopup() = default;
    ListViewComboPopup(const ListViewComboPopup&) = delete;
    ListViewComboPopup& operator=(const ListViewComboPopup&) = delete;

    void Init() override;
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString& text) override;
    wxString GetStringValue() const override;
    bool FindItem(const wxString& item, wxString* trueItem = nullptr) override;
    wxSize GetAdjustedSize(int minWidth, int preferredHeight, int maxHeight) override;
    bool LazyCreate() override { return false; }
    // The combo control's hint, dimmed, while nothing is taken.
    void PaintComboControl(wxDC& dc, const wxRect& rect) override;

    // The taken entry; -1 for none.
    int currentIndex() const { return current_; }
    // Takes entry n (n < 0: none) without closing the list.
    void selectIndex(int n);
    int hoverIndex() const { return hover_; }

    Signal<> chosen;

private:
    void onMotion(wxMouseEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void take();
    void hoverStep(int step);

    int current_ = -1;
    int hover_ = -1;
};

}  // namespace vorn::gui::wx
