#pragma once

#include <wx/aui/auibar.h>

namespace vorn::gui::wx {

// The art of the program's tool bars: background, tools and drop-down tools
// drawn flat in theme colours, with a drop-down arrow drawn from a vector
// path at the tool bar's display scaling.
class AuiToolbarArt : public wxAuiGenericToolBarArt {
public:
    AuiToolbarArt();

    wxAuiToolBarArt* Clone() override;
    void DrawPlainBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawDropDownButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void UpdateColoursFromSystem() override;

    // The fill of a tool in its state (hover, pressed, disabled, checked,
    // sticky).
    wxColour stateColour(const wxAuiToolBarItem& item) const;
    const wxColour& checkedColour() const { return checkedColour_; }
    const wxColour& highlightColour() const { return m_highlightColour; }
    // The display scaling (percent) the drop-down arrows were made for; 0
    // before the first drawing.
    int arrowScale() const { return lastScale_; }

private:
    struct Placement;

    void updateColours();
    void updateDropDownBitmaps(wxWindow* wnd);
    Placement place(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& buttonRect,
                    const wxRect& textRect);
    void drawContent(wxDC& dc, const wxAuiToolBarItem& item, const Placement& placement);

    int lastScale_ = 0;
    wxColour checkedColour_;
};

}  // namespace vorn::gui::wx
