#include "vorn/gui/wx/menus/vorn_gui_wx_auitoolbarart.h"

#include <wx/aui/framemanager.h>
#include <wx/dc.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"

namespace vorn::gui::wx {

namespace {

constexpr int selectionColour = 13;
constexpr int buttonFaceColour = 15;
constexpr int greyTextColour = 17;
constexpr int buttonTextColour = 18;
constexpr char dropDownArrowPath[] = "m 5,7 3,3 3,-3 z";

bool has(const wxAuiToolBarItem& item, int state) {
    return (item.GetState() & state) != 0;
}

bool isDisabled(const wxAuiToolBarItem& item) {
    return has(item, wxAUI_BUTTON_STATE_DISABLED);
}

bool isHot(const wxAuiToolBarItem& item) {
    return has(item, wxAUI_BUTTON_STATE_HOVER) || item.IsSticky();
}

bool hasBackground(const wxAuiToolBarItem& item) {
    return has(item, wxAUI_BUTTON_STATE_PRESSED) || isHot(item) || has(item, wxAUI_BUTTON_STATE_CHECKED);
}

// Draws with the highlight colour swapped for the tool's state colour.
class HighlightSwap {
public:
    HighlightSwap(wxColour& highlight, const wxColour& state) : highlight_(highlight), kept_(highlight) {
        highlight_ = state;
    }
    HighlightSwap(const HighlightSwap&) = delete;
    HighlightSwap& operator=(const HighlightSwap&) = delete;
    ~HighlightSwap() { highlight_ = kept_; }

private:
    wxColour& highlight_;
    wxColour kept_;
};

}  // namespace

struct AuiToolbarArt::Placement {
    wxBitmap bitmap;
    wxPoint bitmapAt;
    wxPoint textAt;
};

AuiToolbarArt::AuiToolbarArt() {
    updateColours();
}

wxAuiToolBarArt* AuiToolbarArt::Clone() {
    return new AuiToolbarArt(*this);
}

void AuiToolbarArt::UpdateColoursFromSystem() {
    wxAuiGenericToolBarArt::UpdateColoursFromSystem();
    updateColours();
    lastScale_ = 0;
}

void AuiToolbarArt::updateColours() {
    checkedColour_ = blendThemeColour(selectionColour, 0.6);
    m_highlightColour = blendThemeColour(buttonTextColour, 0.2);
}

wxColour AuiToolbarArt::stateColour(const wxAuiToolBarItem& item) const {
    const bool checked = has(item, wxAUI_BUTTON_STATE_CHECKED);
    if (has(item, wxAUI_BUTTON_STATE_PRESSED) || isDisabled(item)) {
        return m_highlightColour;
    }
    if (isHot(item)) {
        return checked ? blendColours(blendColours(m_highlightColour, checkedColour_, 0.7),
                                      getThemeColour(buttonFaceColour), 0.2)
                       : m_highlightColour;
    }
    return checked ? checkedColour_ : m_highlightColour;
}

void AuiToolbarArt::DrawPlainBackground(wxDC& dc, wxWindow*, const wxRect& rect) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(getThemeColour(buttonFaceColour)));
    dc.DrawRectangle(rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2);
}

AuiToolbarArt::Placement AuiToolbarArt::place(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item,
                                              const wxRect& buttonRect, const wxRect& textRect) {
    wxSize text;
    if ((m_flags & wxAUI_TB_TEXT) != 0) {
        dc.SetFont(m_font);
        text = {dc.GetTextExtent(item.GetLabel()).x, dc.GetTextExtent("ABCDHgj").y};
    }
    Placement placement;
    placement.bitmap = isDisabled(item) ? item.GetDisabledBitmapFor(wnd) : item.GetBitmapFor(wnd);
    const wxSize bitmap = placement.bitmap.IsOk() ? placement.bitmap.GetLogicalSize() : wxSize();
    if (m_textOrientation == wxAUI_TBTOOL_TEXT_RIGHT) {
        placement.bitmapAt = {buttonRect.x + wnd->FromDIP(3), buttonRect.y + buttonRect.height / 2 - bitmap.y / 2};
        placement.textAt = {placement.bitmapAt.x + wnd->FromDIP(3) + bitmap.x,
                            buttonRect.y + buttonRect.height / 2 - text.y / 2};
    } else {
        placement.bitmapAt = {buttonRect.x + buttonRect.width / 2 - bitmap.x / 2,
                              buttonRect.y + (buttonRect.height - text.y) / 2 - bitmap.y / 2};
        placement.textAt = {textRect.x + textRect.width / 2 - text.x / 2 + 1,
                            textRect.y + textRect.height - text.y - 1};
    }
    return placement;
}

void AuiToolbarArt::drawContent(wxDC& dc, const wxAuiToolBarItem& item, const Placement& placement) {
    if (placement.bitmap.IsOk()) {
        dc.DrawBitmap(placement.bitmap, placement.bitmapAt, true);
    }
    if ((m_flags & wxAUI_TB_TEXT) != 0 && !item.GetLabel().empty()) {
        dc.SetTextForeground(getThemeColour(isDisabled(item) ? greyTextColour : buttonTextColour));
        dc.DrawText(item.GetLabel(), placement.textAt);
    }
}

void AuiToolbarArt::DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) {
    const HighlightSwap swap(m_highlightColour, stateColour(item));
    const Placement placement = place(dc, wnd, item, rect, rect);
    dc.SetPen(wxPen(getThemeColour(buttonFaceColour), 1));
    if (!isDisabled(item) && hasBackground(item)) {
        dc.SetBrush(wxBrush(m_highlightColour));
        dc.DrawRectangle(rect);
    }
    drawContent(dc, item, placement);
}

void AuiToolbarArt::updateDropDownBitmaps(wxWindow* wnd) {
    const int scale = static_cast<int>(windowDpi(wnd) * 100 / 96);
    if (scale == lastScale_) {
        return;
    }
    lastScale_ = scale;
    const Icon arrow = makePathIcon(dropDownArrowPath, getThemeColour(buttonTextColour));
    m_buttonDropDownBmp = colourizeIcon(arrow, getThemeColour(buttonTextColour)).bitmap(static_cast<unsigned>(scale));
    const Icon disabled = colourizeIcon(arrow, getThemeColour(greyTextColour));
    m_disabledButtonDropDownBmp = disabled.empty() ? wxBitmap() : disabled.bitmap(static_cast<unsigned>(scale));
}

void AuiToolbarArt::DrawDropDownButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) {
    updateDropDownBitmaps(wnd);
    const HighlightSwap swap(m_highlightColour, stateColour(item));

    const int dropDownWidth = wnd->FromDIP(GetElementSize(wxAUI_TBART_DROPDOWN_SIZE));
    const wxRect buttonRect(rect.x, rect.y, rect.width - dropDownWidth, rect.height);
    const wxRect arrowRect(rect.x + rect.width - dropDownWidth - 1, rect.y, dropDownWidth + 1, rect.height);
    const wxBitmapBundle& arrowBundle = isDisabled(item) ? m_disabledButtonDropDownBmp : m_buttonDropDownBmp;
    const wxBitmap arrow = arrowBundle.IsOk() ? arrowBundle.GetBitmap(wxDefaultSize) : wxBitmap();
    const wxSize arrowSize = arrow.IsOk() ? arrow.GetLogicalSize() : wxSize();
    const wxPoint arrowAt(arrowRect.x + (arrowRect.width - arrowSize.x) / 2,
                          arrowRect.y + (arrowRect.height - arrowSize.y) / 2);
    const Placement placement = place(dc, wnd, item, buttonRect, rect);

    dc.SetPen(wxPen(getThemeColour(buttonFaceColour), 1));
    if (hasBackground(item)) {
        dc.SetBrush(wxBrush(m_highlightColour));
        dc.DrawRectangle(buttonRect);
        dc.DrawRectangle(arrowRect);
    }
    if (placement.bitmap.IsOk()) {
        if (arrow.IsOk()) {
            dc.DrawBitmap(arrow, arrowAt, true);
        }
        drawContent(dc, item, placement);
    }
}

}  // namespace vorn::gui::wx
