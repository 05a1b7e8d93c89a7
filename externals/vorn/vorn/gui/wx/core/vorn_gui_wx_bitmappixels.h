#pragma once

#include "vorn/gui/wx/drawing/vorn_gui_wx_aggbitmapcanvas.h"

#include "draw/pixelbuffer.h"

#include <wx/bitmap.h>
#include <wx/rawbmp.h>

#include <optional>

namespace vorn::gui::wx {

// The order and alpha of a 32-bit bitmap's raw pixels on GTK.
inline constexpr draw::PixelFormat kRawBitmapFormat = draw::PixelFormat::Rgba8Straight;

// Raw access to the pixels of a bitmap with an alpha channel, for as long as
// the object lives; the toolkit takes the pixels back when it ends.
class BitmapPixels {
public:
    explicit BitmapPixels(wxBitmap& bitmap);
    BitmapPixels(const BitmapPixels&) = delete;
    BitmapPixels& operator=(const BitmapPixels&) = delete;

    // The bitmap's own pixels in kRawBitmapFormat; empty when the bitmap is
    // null or has no alpha channel (the toolkit then gives no 32-bit pixels).
    const draw::PixelView& raw() const { return raw_; }

private:
    std::optional<wxAlphaPixelData> data_;
    draw::PixelView raw_;
};

// Premultiplied BGRA pixels over pixels of any format: the same memory when
// they are already in that format, else a copy that writeBack() returns.
class PremultipliedPixels {
public:
    explicit PremultipliedPixels(const draw::PixelView& raw);
    PremultipliedPixels(const PremultipliedPixels&) = delete;
    PremultipliedPixels& operator=(const PremultipliedPixels&) = delete;

    const draw::PixelView& view() const { return view_; }

    // Stores the copy's changes in the raw pixels. A pixel whose premultiplied
    // value was not changed keeps its raw bytes: premultiplying to 8 bits
    // loses colour at low alpha, and undrawn pixels must not lose it.
    void writeBack();

private:
    draw::PixelView raw_;
    draw::PixelBuffer copy_;
    draw::PixelView view_;
};

// An anti-aliased drawing canvas over a 32-bit bitmap with alpha. What is
// drawn reaches the bitmap when the object ends.
class BitmapCanvas {
public:
    explicit BitmapCanvas(wxBitmap& bitmap);
    ~BitmapCanvas();
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    // False when the bitmap has no pixel data; the canvas then draws nothing.
    bool attached() const { return attached_; }
    AggBitmapCanvas& canvas() { return canvas_; }

private:
    BitmapPixels pixels_;
    PremultipliedPixels premultiplied_;
    AggBitmapCanvas canvas_;
    bool attached_;
};

// A 32-bit bitmap with alpha holding a copy of pixels; the null bitmap for none.
wxBitmap toBitmap(const draw::PixelView& pixels);

}  // namespace vorn::gui::wx
