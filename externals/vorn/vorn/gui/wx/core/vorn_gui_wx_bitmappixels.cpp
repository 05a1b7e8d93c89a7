#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"

#include "draw/copy.h"

namespace vorn::gui::wx {

namespace {

static_assert(wxAlphaPixelFormat::RED == 0 && wxAlphaPixelFormat::GREEN == 1 && wxAlphaPixelFormat::BLUE == 2 &&
                  wxAlphaPixelFormat::ALPHA == 3,
              "raw bitmap pixels are expected in red, green, blue, alpha order");

constexpr int kAlphaDepth = 32;

}  // namespace

BitmapPixels::BitmapPixels(wxBitmap& bitmap) {
    // Raw access to a null bitmap is a toolkit assertion, not a failure.
    if (!bitmap.IsOk()) {
        return;
    }
    wxAlphaPixelData& data = data_.emplace(bitmap);
    if (data) {
        raw_ = {reinterpret_cast<std::uint8_t*>(data.GetPixels().m_ptr), data.GetWidth(), data.GetHeight(),
                data.GetRowStride(), kRawBitmapFormat};
    }
}

PremultipliedPixels::PremultipliedPixels(const draw::PixelView& raw) : raw_(raw) {
    if (raw.format() == draw::PixelFormat::Bgra8Premultiplied) {
        view_ = raw;
        return;
    }
    copy_ = draw::PixelBuffer(raw.width(), raw.height());
    view_ = copy_.view();
    draw::convertPixels(raw_, view_);
}

void PremultipliedPixels::writeBack() {
    if (copy_.empty()) {
        return;
    }
    for (int y = 0; y < raw_.height(); ++y) {
        for (int x = 0; x < raw_.width(); ++x) {
            const draw::Premultiplied drawn = draw::loadPremultiplied(view_.pixel(x, y), view_.format());
            if (draw::loadPremultiplied(raw_.pixel(x, y), raw_.format()) != drawn) {
                draw::storePremultiplied(drawn, raw_.pixel(x, y), raw_.format());
            }
        }
    }
}

BitmapCanvas::BitmapCanvas(wxBitmap& bitmap)
    : pixels_(bitmap), premultiplied_(pixels_.raw()), attached_(canvas_.attach(premultiplied_.view())) {}

BitmapCanvas::~BitmapCanvas() {
    premultiplied_.writeBack();
}

wxBitmap toBitmap(const draw::PixelView& pixels) {
    if (pixels.empty()) {
        return wxNullBitmap;
    }
    wxBitmap bitmap(pixels.width(), pixels.height(), kAlphaDepth);
    bitmap.UseAlpha();
    {
        BitmapPixels target(bitmap);
        draw::copyPixels(pixels, pixels.bounds(), target.raw(), 0, 0);
    }
    return bitmap;
}

}  // namespace vorn::gui::wx
