#include "vorn/gui/wx/colour/vorn_gui_wx_swatchcell.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "draw/aggrenderer.h"

namespace vorn::gui::wx {

namespace {

constexpr int swatchWidthAt96 = 20;

// A toolkit bitmap of straight RGBA pixels.
wxBitmap bitmapOf(const draw::PixelBuffer& straight) {
    const int width = straight.width();
    const int height = straight.height();
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // wxImage takes its channel arrays over and frees them with free().
    auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
    auto* alpha = static_cast<unsigned char*>(std::malloc(pixels));
    const std::uint8_t* source = straight.bytes().data();
    for (std::size_t i = 0; i < pixels; ++i, source += draw::kBytesPerPixel) {
        std::memcpy(rgb + i * 3, source, 3);
        alpha[i] = source[3];
    }
    return wxBitmap(wxImage(width, height, rgb, alpha));
}

void outline(wxDC& dc, const wxRect& rect) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

}  // namespace

int colourSwatchWidth(int pixelsPerInchY) {
    const int percent = pixelsPerInchY * 100 / 96;
    return swatchWidthAt96 * percent / 100;
}

SwatchCellLayout layoutSwatchCell(const wxRect& content, int swatchWidth, int margin) {
    SwatchCellLayout layout{wxRect(content.x, content.y, swatchWidth, content.height), content};
    layout.text.x += margin + swatchWidth;
    layout.text.width -= margin + swatchWidth;
    return layout;
}

int swatchCellWidth(int textWidth, int margin, bool swatchShown, int swatchWidth) {
    return textWidth + 2 * margin + (swatchShown ? margin + swatchWidth : 0);
}

void drawColourSwatch(wxDC& dc, const wxRect& swatch, const Colour& colour) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(colour.red, colour.green, colour.blue, colour.alpha)));
    dc.DrawRectangle(swatch);
}

draw::PixelBuffer renderGradientStrip(const Gradient& gradient, int width, int height) {
    draw::PixelBuffer strip(std::max(width, 0), std::max(height, 0));
    draw::AggRenderer agg;
    if (!agg.attach(strip.view())) {
        return strip;
    }
    for (int column = 0; column < width; ++column) {
        const Colour colour = gradient.colourAt(static_cast<double>(column) / width);
        agg.renderer.copy_vline(column, 0, height - 1,
                                draw::toAgg({colour.red, colour.green, colour.blue, colour.alpha}));
    }
    return strip;
}

void drawGradientSwatch(wxDC& dc, const wxRect& swatch, const Gradient& gradient) {
    wxRect interior = swatch;
    interior.Deflate(1);
    if (interior.width > 0 && interior.height > 0) {
        draw::PixelBuffer strip = renderGradientStrip(gradient, interior.width, interior.height);
        draw::PixelBuffer straight(strip.width(), strip.height(), draw::PixelFormat::Rgba8Straight);
        draw::convertPixels(strip.view(), straight.view());
        dc.DrawBitmap(bitmapOf(straight), interior.GetPosition(), true);
    }
    outline(dc, swatch);
}

}  // namespace vorn::gui::wx
