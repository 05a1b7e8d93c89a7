#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcetext.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

#include "draw/pixelbuffer.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

namespace {

// The text drawn centred on an opaque background; the toolkit draws text
// without coverage, so it is drawn on white and on black and the coverage
// read from the difference.
wxImage drawnOn(const wxColour& background, const wxString& text, const wxFont& font, const wxColour& colour,
                wxSize size) {
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, static_cast<int>((size.GetWidth() - extent.GetWidth()) * 0.5),
                    static_cast<int>((size.GetHeight() - extent.GetHeight()) * 0.5));
    }
    return bitmap.ConvertToImage();
}

// A pixel drawn on white (w) and on black (b): where they agree the text or
// the background is opaque; else each channel's darkening on white is its coverage.
draw::Premultiplied covered(const unsigned char* w, const unsigned char* b) {
    if (std::equal(w, w + 3, b)) {
        return {w[0], w[1], w[2], 255};
    }
    float coverage = 0;
    for (int i = 0; i < 3; ++i) {
        coverage += (b[i] - w[i]) / 255.0f + 1;
    }
    coverage /= 3;
    if (coverage <= 0) {
        return {};
    }
    const auto alpha = static_cast<std::uint8_t>(std::min(255, static_cast<int>(coverage * 255)));
    const auto channel = [&](unsigned char white) {
        return static_cast<std::uint8_t>(
            std::clamp(static_cast<int>((white / 255.0f - 1 + coverage) * 255), 0, static_cast<int>(alpha)));
    };
    return {channel(w[0]), channel(w[1]), channel(w[2]), alpha};
}

}  // namespace

IconSourceText::IconSourceText(String text, wxSize baseSize, int characterHeight, IconColour textColour,
                               IconColour backColour)
    : text_(std::move(text)), baseSize_(baseSize),
      characterHeight_(characterHeight != 0 ? characterHeight : baseSize.GetHeight() / 2),
      textColour_(std::move(textColour)), backColour_(std::move(backColour)) {}

wxBitmap IconSourceText::bitmap(unsigned percent) const {
    return last_.get(percent, [&] {
        const auto scaled = [percent](int length) {
            return static_cast<int>(length * static_cast<long long>(percent) / 100);
        };
        wxBitmap rendered = scaledInside(wxSize(scaled(baseSize_.GetWidth()), scaled(baseSize_.GetHeight())));
        if (rendered.IsOk()) {
            rendered.SetScaleFactor(percent / 100.0);
        }
        return rendered;
    });
}

wxBitmap IconSourceText::scaledInside(wxSize size) const {
    const auto drawable = [](int side) { return side > 0 && side <= draw::kMaxSide; };
    if (!drawable(size.GetWidth()) || !drawable(size.GetHeight()) || baseSize_.GetHeight() <= 0) {
        return {};
    }
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The toolkit refuses a font of no height.
    font.SetPixelSize(wxSize(0, std::max(1, size.GetHeight() * characterHeight_ / baseSize_.GetHeight())));
    const wxString text = toWxString(text_);
    const wxColour colour = textColour_();
    const wxImage onWhite = drawnOn(*wxWHITE, text, font, colour, size);
    const wxImage onBlack = drawnOn(*wxBLACK, text, font, colour, size);

    draw::PixelBuffer pixels(size.GetWidth(), size.GetHeight());
    const draw::PixelView view = pixels.view();
    const unsigned char* white = onWhite.GetData();
    const unsigned char* black = onBlack.GetData();
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x, white += 3, black += 3) {
            draw::storePremultiplied(covered(white, black), view.pixel(x, y), view.format());
        }
    }
    return toBitmap(view);
}

bool IconSourceText::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->baseSize_ == baseSize_ && same->characterHeight_ == characterHeight_ &&
           same->text_ == text_ && same->textColour_() == textColour_() && same->backColour_() == backColour_();
}

}  // namespace vorn::gui::wx
