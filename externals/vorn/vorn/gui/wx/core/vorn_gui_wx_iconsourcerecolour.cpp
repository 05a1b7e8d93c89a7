#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"

#include <wx/image.h>

#include <cmath>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"
#include "vorn/gui/wx/drawing/vorn_iconpixels.h"

namespace vorn::gui::wx {

namespace {

using ColourMap = wxColour (*)(const wxColour&, const wxColour&);

// Every pixel's colour through map (alpha and mask kept), the scale factor kept.
wxBitmap mapColours(const wxBitmap& bitmap, ColourMap map, const wxColour& parameter = {}) {
    wxImage image = bitmap.ConvertToImage();
    unsigned char* rgb = image.GetData();
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3) {
        const wxColour mapped = map(wxColour(rgb[0], rgb[1], rgb[2]), parameter);
        rgb[0] = mapped.Red();
        rgb[1] = mapped.Green();
        rgb[2] = mapped.Blue();
    }
    wxBitmap result(image, bitmap.GetDepth() == 32 ? 32 : -1);
    result.SetScaleFactor(bitmap.GetScaleFactor());
    return result;
}

// Pixels without alpha or mask have no shape to recolour.
bool hasShape(const wxBitmap& bitmap) {
    return bitmap.GetDepth() == 32 || bitmap.GetMask() != nullptr;
}

draw::Rgba rgbaOf(const wxColour& colour) {
    return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

// Porter-Duff source-over of a straight-alpha pixel onto the straight pixel at target.
void blendOver(std::uint8_t* target, draw::Rgba source) {
    const float sourceAlpha = source.a / 255.0f;
    const float targetAlpha = target[3] / 255.0f * (1 - sourceAlpha);
    const float alpha = sourceAlpha + targetAlpha;
    if (alpha <= 0) {
        return;
    }
    const std::uint8_t channels[3] = {source.b, source.g, source.r};
    for (int i = 0; i < 3; ++i) {
        target[i] =
            static_cast<std::uint8_t>(std::lround((channels[i] * sourceAlpha + target[i] * targetAlpha) / alpha));
    }
    target[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
}

}  // namespace

wxBitmap invertBitmapColours(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        return {};
    }
    if (!hasShape(bitmap)) {
        return bitmap;
    }
    return mapColours(bitmap, [](const wxColour& c, const wxColour&) {
        return wxColour(255 - c.Red(), 255 - c.Green(), 255 - c.Blue());
    });
}

wxBitmap invertBitmapLightness(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        return {};
    }
    return mapColours(bitmap, [](const wxColour& c, const wxColour&) { return invertLightness(c); });
}

wxBitmap colourizeBitmap(const wxBitmap& bitmap, const wxColour& colour) {
    if (!bitmap.IsOk()) {
        return {};
    }
    if (!hasShape(bitmap)) {
        return bitmap;
    }
    return mapColours(
        bitmap, [](const wxColour&, const wxColour& to) { return wxColour(to.Red(), to.Green(), to.Blue()); }, colour);
}

wxBitmap colourizedSourceBitmap(const IconSource* source, unsigned percent, const wxColour& colour) {
    return colourizeBitmap(source != nullptr ? source->bitmap(percent) : wxBitmap(), colour);
}

IconSourceTransformed::IconSourceTransformed(std::shared_ptr<IconSource> source, const char* kind)
    : source_(std::move(source)), kind_(kind) {}

wxBitmap IconSourceTransformed::bitmap(unsigned percent) const {
    return last_.get(percent, [&] { return source_ ? transform(source_->bitmap(percent)) : wxBitmap(); });
}

wxBitmap IconSourceTransformed::scaledInside(wxSize /*size*/) const {
    throw Exception(String::fromUtf8(std::string(kind_) + "::scaledInside not implemented"));
}

unsigned IconSourceTransformed::nativeScale() const {
    return source_ ? source_->nativeScale() : 100;
}

bool IconSourceTransformed::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->name_ == name_ && equalSources(same->source_, source_);
}

IconSourceInverted::IconSourceInverted(std::shared_ptr<IconSource> source)
    : IconSourceTransformed(std::move(source), "IconSourceInverted") {}

IconSourceInvertLightness::IconSourceInvertLightness(std::shared_ptr<IconSource> source)
    : IconSourceTransformed(std::move(source), "IconSourceInvertLightness") {}

IconSourceColourized::IconSourceColourized(std::shared_ptr<IconSource> source, const wxColour& colour)
    : IconSourceTransformed(std::move(source), "IconSourceColourized"), colour_(colour) {}

bool IconSourceColourized::equals(const IconSource& other) const {
    return IconSourceTransformed::equals(other) &&
           rgbaOf(static_cast<const IconSourceColourized&>(other).colour_) == rgbaOf(colour_);
}

IconSourceAutoTheme::IconSourceAutoTheme(std::shared_ptr<IconSource> source) : source_(std::move(source)) {}

const IconSource* IconSourceAutoTheme::shown() const {
    if (!source_ || !App::isDarkTheme()) {
        return source_.get();
    }
    if (!dark_) {
        dark_ = std::make_shared<IconSourceInvertLightness>(source_);
    }
    return dark_.get();
}

std::string IconSourceAutoTheme::name() const {
    return source_ ? source_->name() : std::string();
}

wxBitmap IconSourceAutoTheme::bitmap(unsigned percent) const {
    const IconSource* source = shown();
    return source != nullptr ? source->bitmap(percent) : wxBitmap();
}

wxBitmap IconSourceAutoTheme::scaledInside(wxSize size) const {
    const IconSource* source = shown();
    return source != nullptr ? source->scaledInside(size) : wxBitmap();
}

unsigned IconSourceAutoTheme::nativeScale() const {
    return source_ ? source_->nativeScale() : 100;
}

bool IconSourceAutoTheme::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && equalSources(same->source_, source_);
}

IconSourceBackground::IconSourceBackground(std::shared_ptr<IconSource> source, IconColour fill, IconColour outline,
                                           int outlineWidth)
    : source_(std::move(source)), fill_(std::move(fill)), outline_(std::move(outline)), outlineWidth_(outlineWidth) {}

wxBitmap IconSourceBackground::bitmap(unsigned percent) const {
    return last_.get(percent, [&] { return compose(percent); });
}

wxBitmap IconSourceBackground::compose(unsigned percent) const {
    const wxBitmap glyph = source_ ? source_->bitmap(percent) : wxBitmap();
    if (!glyph.IsOk()) {
        return {};
    }
    draw::PixelBuffer pixels(glyph.GetWidth(), glyph.GetHeight(), draw::PixelFormat::Bgra8Straight);
    const draw::PixelView view = pixels.view();
    int inset = static_cast<int>(percent / 100.0 * outlineWidth_);
    if (inset <= 0 && outlineWidth_ > 0) {
        inset = 1;
    }
    // Half the scaled outline width, so an outline of 2 or 3 pixels leaves the outermost ring clear.
    const int margin = inset > 0 ? inset / 2 : 0;
    const int width = view.width() - 2 * margin;
    const int height = view.height() - 2 * margin;
    fillRectangle(view, margin, margin, width, height, rgbaOf(fill_()));
    if (inset > 0) {
        outlineRectangle(view, margin, margin, margin + width - 1, margin + height - 1, rgbaOf(outline_()));
    }
    const wxImage image = glyph.ConvertToImage();
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const auto alpha = image.HasAlpha() ? image.GetAlpha(x, y) : std::uint8_t{255};
            const bool masked = image.HasMask() && image.IsTransparent(x, y);
            blendOver(view.pixel(x, y), {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
                                         static_cast<std::uint8_t>(masked ? 0 : alpha)});
        }
    }
    wxBitmap result = toBitmap(pixels.view());
    result.SetScaleFactor(glyph.GetScaleFactor());
    return result;
}

wxBitmap IconSourceBackground::scaledInside(wxSize /*size*/) const {
    throw Exception("IconSourceBackground::scaledInside not implemented");
}

unsigned IconSourceBackground::nativeScale() const {
    return source_ ? source_->nativeScale() : 100;
}

bool IconSourceBackground::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->outlineWidth_ == outlineWidth_ && rgbaOf(same->fill_()) == rgbaOf(fill_()) &&
           rgbaOf(same->outline_()) == rgbaOf(outline_()) && equalSources(same->source_, source_);
}

}  // namespace vorn::gui::wx
