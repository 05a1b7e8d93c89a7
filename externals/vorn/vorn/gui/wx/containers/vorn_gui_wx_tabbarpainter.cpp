#include "vorn/gui/wx/containers/vorn_gui_wx_tabbarpainter.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/window.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabbaritem.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dropshadow.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {
namespace {

constexpr int greyTextColour = 17;
constexpr int highlightColour = 13;
constexpr int highlightTextColour = 14;

wxColour towardBlack(const wxColour& colour, double fraction) {
    return blendColours(colour, *wxBLACK, fraction);
}

// The content rectangle after the icon is drawn; the icon goes left or right
// of the caption.
wxRect drawIcon(wxDC& dc, const TabItem& item, wxWindow* bar, const wxRect& r, const wxBitmap& bitmap) {
    wxRect content = r;
    const int dx = static_cast<int>(scaleToDpi(bar, 4u));
    const int dy = static_cast<int>(scaleToDpi(bar, 2u));
    content.Deflate(dx, dy);
    if (bitmap.IsOk() && bitmap.GetWidth() > 0) {
        const int iw = bitmap.GetWidth();
        content.width -= iw + 4;
        const int iconX = item.entry.iconOnRight ? r.x + r.width - iw - 5 : r.x + 2;
        if (!item.entry.iconOnRight) {
            content.x += iw + 4;
        }
        if (item.showIcon) {
            dc.DrawBitmap(bitmap, iconX, r.y + (r.height - bitmap.GetHeight()) / 2, false);
        }
    }
    return content;
}

void drawCaption(wxDC& dc, const TabItem& item, const wxRect& content, const wxRect& clip, const wxColour& colour,
                 bool bottomAligned) {
    dc.DestroyClippingRegion();
    if (content.width <= 0) {
        return;
    }
    dc.SetClippingRegion(content.Intersect(clip));
    dc.SetTextForeground(colour);
    const wxString caption = toWxString(item.entry.label);
    const int y = bottomAligned ? content.y + content.height - dc.GetTextExtent(caption).y - 1 : content.y;
    dc.DrawText(caption, content.x, y);
    dc.DestroyClippingRegion();
}

}  // namespace

wxRect tabItemRect(const TabItem& item, const wxSize& client, bool flat) {
    return flat ? wxRect(item.x, -1, item.width, client.y) : wxRect(item.x, 3, item.width - 1, client.y - 4);
}

wxColour contrastingTextColour(const wxColour& background) {
    const double luminance = 0.299 * background.Red() + 0.587 * background.Green() + 0.114 * background.Blue();
    return luminance > 127 ? *wxBLACK : *wxWHITE;
}

wxBitmap windowListIcon(const wxBitmap& icon, bool selected) {
    if (!icon.IsOk()) {
        return wxNullBitmap;
    }
    wxImage source = icon.ConvertToImage();
    if (!source.HasAlpha()) {
        source.InitAlpha();
    }
    const int w = source.GetWidth() + 4;
    const int h = source.GetHeight() + 4;
    wxImage image(w, h);
    image.InitAlpha();
    const wxColour marker(0x33, 0x5E, 0xA8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            image.SetRGB(x, y, marker.Red(), marker.Green(), marker.Blue());
            image.SetAlpha(x, y, selected ? (frame ? 255 : 127) : 0);
        }
    }
    for (int y = 0; y < source.GetHeight(); ++y) {
        for (int x = 0; x < source.GetWidth(); ++x) {
            const double a = source.GetAlpha(x, y) / 255.0;
            const int bx = x + 2;
            const int by = y + 2;
            const double under = image.GetAlpha(bx, by) / 255.0;
            const double out = a + under * (1.0 - a);
            const auto mix = [&](unsigned char top, unsigned char bottom) {
                return static_cast<unsigned char>(out > 0 ? (top * a + bottom * under * (1.0 - a)) / out : 0);
            };
            image.SetRGB(bx, by, mix(source.GetRed(x, y), image.GetRed(bx, by)),
                         mix(source.GetGreen(x, y), image.GetGreen(bx, by)),
                         mix(source.GetBlue(x, y), image.GetBlue(bx, by)));
            image.SetAlpha(bx, by, static_cast<unsigned char>(out * 255.0 + 0.5));
        }
    }
    return wxBitmap(image);
}

TabBarGradientPainter::TabBarGradientPainter()
    : colours_{wxColour(204, 204, 204), wxColour(221, 221, 221), wxColour(221, 221, 221), wxColour(238, 238, 238),
               wxColour(255, 255, 255)} {
    for (size_t i = 0; i < 5; ++i) {
        colours_[i + 5] = towardBlack(colours_[i], 0.2);
    }
}

void TabBarGradientPainter::drawTab(wxDC& dc, const TabItem& item, wxWindow* bar, bool current,
                                    const wxRect& clip) const {
    dc.SetClippingRegion(clip);
    const wxRect r = tabItemRect(item, bar->GetClientSize(), false);
    wxColour bottom;
    wxColour top;
    if (current) {
        bottom = top = colours_[item.alternatePalette ? 9 : 4];
    } else {
        const size_t base = item.alternatePalette ? 5 : 0;
        bottom = blendColours(colours_[base], colours_[base + 2], item.hoverFade);
        top = blendColours(colours_[base + 1], colours_[base + 3], item.hoverFade);
    }
    const wxColour text =
        item.enabled ? contrastingTextColour(blendColours(bottom, top, 0.5)) : getThemeColour(greyTextColour);
    dc.GradientFillLinear(wxRect(r.x + 1, r.y, r.width - 2, r.height), bottom, top, wxNORTH);
    dc.GradientFillLinear(wxRect(r.x, r.y + 1, 1, r.height - 1), bottom, top, wxNORTH);
    dc.GradientFillLinear(wxRect(r.x + r.width - 1, r.y + 1, 1, r.height - 1), bottom, top, wxNORTH);
    const wxRect content = drawIcon(dc, item, bar, r, item.entry.icon.getBitmap(bar));
    drawCaption(dc, item, content, clip, text, false);
}

void TabBarGradientPainter::drawButton(wxDC& dc, const TabItem& item, wxWindow* bar) const {
    drawTab(dc, item, bar, item.pressed, wxRect(bar->GetClientSize()));
}

void TabBarGradientPainter::drawTabShadow(wxDC& dc, const TabItem& item, wxWindow* bar, DropShadow& shadow) const {
    const wxSize client = bar->GetClientSize();
    const wxRect r = tabItemRect(item, client, false);
    dc.SetClippingRegion(wxRect(r.x - shadow.size(), 0, r.width + 2 * shadow.size(), client.y));
    shadow.draw(dc, r);
    dc.DestroyClippingRegion();
}

TabBarFlatPainter::TabBarFlatPainter(const wxColour& background)
    : background_(background), hover_(blendColours(background, getThemeColour(highlightColour), 0.5)),
      highlight_(getThemeColour(highlightColour)), highlightText_(getThemeColour(highlightTextColour)),
      darkBackground_(towardBlack(background_, 0.2)), darkHover_(towardBlack(hover_, 0.2)),
      darkHighlight_(towardBlack(highlight_, 0.2)) {}

void TabBarFlatPainter::drawTab(wxDC& dc, const TabItem& item, wxWindow* bar, bool current, const wxRect& clip) const {
    dc.SetClippingRegion(clip);
    const wxRect r = tabItemRect(item, bar->GetClientSize(), true);
    wxColour fill;
    if (current) {
        fill = item.alternatePalette ? darkHighlight_ : highlight_;
    } else {
        fill = item.alternatePalette ? blendColours(darkBackground_, darkHover_, item.hoverFade)
                                     : blendColours(background_, hover_, item.hoverFade);
    }
    wxColour text = current && !item.alternatePalette ? highlightText_ : contrastingTextColour(fill);
    wxBitmap icon = item.entry.icon.getBitmap(bar);
    if (!item.enabled) {
        const wxColour grey = getThemeColour(greyTextColour);
        text = grey;
        fill = blendColours(fill, background_, 0.5);
        icon = item.entry.icon.disabled(grey).getBitmap(bar);
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(r);
    const wxRect content = drawIcon(dc, item, bar, r, icon);
    drawCaption(dc, item, content, clip, text, true);
}

void TabBarFlatPainter::drawButton(wxDC& dc, const TabItem& item, wxWindow* bar) const {
    drawTab(dc, item, bar, item.pressed, wxRect(bar->GetClientSize()));
}

}  // namespace vorn::gui::wx
