#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <array>

class wxDC;
class wxWindow;

namespace vorn::gui::wx {

class DropShadow;
struct TabItem;

// The rectangle an item of the bar is drawn in and hit in.
wxRect tabItemRect(const TabItem& item, const wxSize& client, bool flat);
// A tab's icon for the window list: with a 2-pixel border, on a translucent
// framed square for the selected tab. Null for a tab without icon.
wxBitmap windowListIcon(const wxBitmap& icon, bool selected);
// Black on light colours, white on dark ones.
wxColour contrastingTextColour(const wxColour& background);

// Draws single tabs and buttons of the classic (gradient) look; made for one
// paint.
class TabBarGradientPainter {
public:
    TabBarGradientPainter();

    void drawTab(wxDC& dc, const TabItem& item, wxWindow* bar, bool current, const wxRect& clip) const;
    void drawButton(wxDC& dc, const TabItem& item, wxWindow* bar) const;
    // The soft shadow at both sides of a tab, from the bar's cached shadow.
    void drawTabShadow(wxDC& dc, const TabItem& item, wxWindow* bar, DropShadow& shadow) const;

private:
    std::array<wxColour, 10> colours_;
};

// Draws single tabs and buttons of the flat look in the bar's colours; made
// for one paint.
class TabBarFlatPainter {
public:
    explicit TabBarFlatPainter(const wxColour& background);

    void drawTab(wxDC& dc, const TabItem& item, wxWindow* bar, bool current, const wxRect& clip) const;
    void drawButton(wxDC& dc, const TabItem& item, wxWindow* bar) const;

private:
    wxColour background_;
    wxColour hover_;
    wxColour highlight_;
    wxColour highlightText_;
    wxColour darkBackground_;
    wxColour darkHover_;
    wxColour darkHighlight_;
};

}  // namespace vorn::gui::wx
