#pragma once

#include <wx/colour.h>

#include <memory>
#include <string>

#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {

// The bitmap with red, green and blue complemented, alpha kept. A bitmap
// without alpha or mask comes back unchanged; an invalid one as null.
wxBitmap invertBitmapColours(const wxBitmap& bitmap);
// The bitmap with its lightness mirrored (dark artwork turns light), hue,
// saturation and alpha kept; an invalid one as null.
wxBitmap invertBitmapLightness(const wxBitmap& bitmap);
// A silhouette: every pixel takes the colour's red, green and blue and keeps
// its own alpha. A bitmap without alpha or mask comes back unchanged.
wxBitmap colourizeBitmap(const wxBitmap& bitmap, const wxColour& colour);
// The source's bitmap at the scale colourized; null without a source.
wxBitmap colourizedSourceBitmap(const IconSource* source, unsigned percent, const wxColour& colour);

// A source made from another one's bitmaps by a pixel transform, kept for
// the last scale asked. It has a name of its own (empty until set).
class IconSourceTransformed : public IconSource {
public:
    const std::shared_ptr<IconSource>& source() const { return source_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string name() const override { return name_; }

    wxBitmap bitmap(unsigned percent) const override;
    // Throws Exception "<kind>::scaledInside not implemented".
    wxBitmap scaledInside(wxSize size) const override;
    unsigned nativeScale() const override;
    // Same kind, same name, equal wrapped sources (and what transform adds).
    bool equals(const IconSource& other) const override;

protected:
    IconSourceTransformed(std::shared_ptr<IconSource> source, const char* kind);

    virtual wxBitmap transform(const wxBitmap& bitmap) const = 0;

private:
    std::shared_ptr<IconSource> source_;
    const char* kind_;
    std::string name_;
    mutable LastRendering last_;
};

class IconSourceInverted : public IconSourceTransformed {
public:
    explicit IconSourceInverted(std::shared_ptr<IconSource> source);

private:
    wxBitmap transform(const wxBitmap& bitmap) const override { return invertBitmapColours(bitmap); }
};

// The dark theme's form of light artwork.
class IconSourceInvertLightness : public IconSourceTransformed {
public:
    explicit IconSourceInvertLightness(std::shared_ptr<IconSource> source);

private:
    wxBitmap transform(const wxBitmap& bitmap) const override { return invertBitmapLightness(bitmap); }
};

// Another source drawn in one colour.
class IconSourceColourized : public IconSourceTransformed {
public:
    IconSourceColourized(std::shared_ptr<IconSource> source, const wxColour& colour);

    const wxColour& colour() const { return colour_; }
    // Also the same colour, alpha included.
    bool equals(const IconSource& other) const override;

private:
    wxBitmap transform(const wxBitmap& bitmap) const override { return colourizeBitmap(bitmap, colour_); }

    wxColour colour_;
};

// The wrapped source as it is in the light theme; in the dark theme with its
// lightness inverted, through a source made on first need and kept. Named
// like the wrapped source.
class IconSourceAutoTheme : public IconSource {
public:
    explicit IconSourceAutoTheme(std::shared_ptr<IconSource> source);

    const std::shared_ptr<IconSource>& source() const { return source_; }
    std::string name() const override;
    wxBitmap bitmap(unsigned percent) const override;
    wxBitmap scaledInside(wxSize size) const override;
    unsigned nativeScale() const override;
    bool equals(const IconSource& other) const override;

private:
    // The source of the current theme; null without a wrapped source.
    const IconSource* shown() const;

    std::shared_ptr<IconSource> source_;
    mutable std::shared_ptr<IconSource> dark_;
};

// Another source drawn over a filled rectangle of its own size, with a
// one-pixel outline inset by half the outline width (at the scale).
class IconSourceBackground : public IconSource {
public:
    // outlineWidth is in pixels at 100 %; 0 draws no outline.
    IconSourceBackground(std::shared_ptr<IconSource> source, IconColour fill, IconColour outline, int outlineWidth);

    wxBitmap bitmap(unsigned percent) const override;
    // Throws Exception "IconSourceBackground::scaledInside not implemented".
    wxBitmap scaledInside(wxSize size) const override;
    unsigned nativeScale() const override;
    // Same outline width, the same colours now and equal wrapped sources.
    bool equals(const IconSource& other) const override;

private:
    wxBitmap compose(unsigned percent) const;

    std::shared_ptr<IconSource> source_;
    IconColour fill_;
    IconColour outline_;
    int outlineWidth_;
    mutable LastRendering last_;
};

}  // namespace vorn::gui::wx
