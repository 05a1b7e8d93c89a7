#pragma once

#include <wx/bitmap.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class wxWindow;

namespace vorn::gui::wx {

// Where an icon's pixels come from. A source renders itself at a scale in
// percent of its design size (100 = 96 dpi); the sources are shared between
// icons and used on the GUI thread only.
class IconSource {
public:
    virtual ~IconSource();
    IconSource(const IconSource&) = delete;
    IconSource& operator=(const IconSource&) = delete;

    // The resource name (UTF-8) the icon was found under, or empty.
    virtual std::string name() const;
    // A null bitmap when the source has nothing to show.
    virtual wxBitmap bitmap(unsigned percent) const = 0;
    // Resampled to fit inside size, aspect kept, scale factor 1. By default
    // from the bitmap at the native scale.
    virtual wxBitmap scaledInside(wxSize size) const;
    // The highest scale for which the source holds real pixels.
    virtual unsigned nativeScale() const { return 100; }
    // Of the same kind and showing the same; by default only the source itself.
    virtual bool equals(const IconSource& other) const { return this == &other; }

    // At the window's resolution; null: the screen's.
    wxBitmap getBitmap(wxWindow* window = nullptr) const;
    // The rendered size at the scale; (0, 0) for a null bitmap.
    wxSize size(unsigned percent) const;

protected:
    explicit IconSource(std::string name = {});

    // other as this source's own kind, or null for another kind.
    template <class Kind>
    static const Kind* sameKind(const Kind& self, const IconSource& other) {
        return typeid(self) == typeid(other) ? static_cast<const Kind*>(&other) : nullptr;
    }

private:
    std::string name_;
};

// Wrapped sources are equal when they are one object, or both present and equal.
bool equalSources(const std::shared_ptr<IconSource>& a, const std::shared_ptr<IconSource>& b);

// The last bitmap a source rendered and its scale: an icon is mostly asked
// for at one scale, so that rendering is kept.
class LastRendering {
public:
    template <class Render>
    const wxBitmap& get(unsigned percent, Render render) {
        if (percent != percent_) {
            bitmap_ = render();
            percent_ = percent;
        }
        return bitmap_;
    }
    void clear() {
        bitmap_ = wxBitmap();
        percent_ = 0;
    }

private:
    wxBitmap bitmap_;
    unsigned percent_ = 0;
};

// A SHA-1 of pixels (and scales) in hexadecimal, made once on first use, so
// that comparing two sources reads their pixels at most once.
class PixelDigest {
public:
    // entries: (scale, bitmap) pairs; a scale of 0 is left out of the digest.
    const std::string& get(const std::vector<std::pair<unsigned, wxBitmap>>& entries) const;

private:
    mutable std::string hex_;
};

// One bitmap drawn at a known scale, resampled for other scales.
class IconSourceScaled : public IconSource {
public:
    explicit IconSourceScaled(const wxBitmap& bitmap, unsigned scalePercent = 100, std::string name = {});

    wxBitmap bitmap(unsigned percent) const override;
    wxBitmap scaledInside(wxSize size) const override;
    unsigned nativeScale() const override { return scalePercent_; }
    bool equals(const IconSource& other) const override;

private:
    wxBitmap source_;
    unsigned scalePercent_;
    mutable LastRendering last_;
    PixelDigest digest_;
};

// One bitmap shown as it is, whatever the scale or size.
class IconSourceFixed : public IconSource {
public:
    explicit IconSourceFixed(const wxBitmap& bitmap);

    wxBitmap bitmap(unsigned percent) const override;
    wxBitmap scaledInside(wxSize size) const override;
    bool equals(const IconSource& other) const override;

private:
    wxBitmap bitmap_;
    PixelDigest digest_;
};

// Ready bitmaps by scale: a stored scale is shown as it is, any other scale
// is resampled from the largest bitmap.
class IconSourceBitmaps : public IconSource {
public:
    explicit IconSourceBitmaps(std::string name = {});

    // A scale that exists is replaced; otherwise the bitmap joins in scale order.
    void add(const wxBitmap& bitmap, unsigned percent);

    wxBitmap bitmap(unsigned percent) const override;
    // Throws Exception: stored bitmaps are only offered by scale.
    wxBitmap scaledInside(wxSize size) const override;
    // The largest stored scale, at least 100.
    unsigned nativeScale() const override;
    bool equals(const IconSource& other) const override;

protected:
    bool sameBitmaps(const IconSourceBitmaps& other) const;

private:
    std::vector<std::pair<unsigned, wxBitmap>> bitmaps_;
    mutable LastRendering last_;
    PixelDigest digest_;
};

// A colour a source reads each time it renders, so that a theme colour can
// be followed without the core knowing the theme.
using IconColour = std::function<wxColour()>;
// A colour that never changes.
IconColour fixedIconColour(const wxColour& colour);

// Registers the toolkit's image decoders once; decoding needs them.
void ensureImageHandlers();

// The bitmap resampled from the scale it was drawn at to another one, with
// the scale factor of the new scale; sides are at least one pixel.
wxBitmap rescaleBitmap(const wxBitmap& bitmap, unsigned fromPercent, unsigned toPercent);

// The bitmap resampled to fit inside size with its aspect kept, scale
// factor 1; a null bitmap stays null.
wxBitmap fitBitmapInside(const wxBitmap& bitmap, wxSize size);

}  // namespace vorn::gui::wx
