#pragma once

#include <wx/bitmap.h>

#include <memory>
#include <string>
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

    // The name the source was made under (a resource name), or empty.
    const std::string& name() const { return name_; }

    // A null bitmap when the source has nothing to show.
    virtual wxBitmap bitmap(unsigned percent) const = 0;
    // At the window's resolution; null: the screen's.
    wxBitmap getBitmap(wxWindow* window = nullptr) const;
    // The rendered size at the scale; (0, 0) for a null bitmap.
    wxSize size(unsigned percent) const;

protected:
    explicit IconSource(std::string name = {});

private:
    std::string name_;
};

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

private:
    wxBitmap bitmap_;
    unsigned percent_ = 0;
};

// One bitmap drawn at a known scale, resampled for other scales.
class IconSourceScaled : public IconSource {
public:
    explicit IconSourceScaled(const wxBitmap& bitmap, unsigned scalePercent = 100, std::string name = {});

    wxBitmap bitmap(unsigned percent) const override;

private:
    wxBitmap source_;
    unsigned scalePercent_;
    mutable LastRendering last_;
};

// One bitmap shown as it is, whatever the scale.
class IconSourceFixed : public IconSource {
public:
    explicit IconSourceFixed(const wxBitmap& bitmap);

    wxBitmap bitmap(unsigned percent) const override;

private:
    wxBitmap bitmap_;
};

// Ready bitmaps by scale; a request takes the first scale at or above it
// (else the largest) and resamples it to the requested scale.
class IconSourceBitmaps : public IconSource {
public:
    explicit IconSourceBitmaps(std::string name = {});

    // A scale that exists is replaced; otherwise the bitmap joins in scale order.
    void add(const wxBitmap& bitmap, unsigned percent);

    wxBitmap bitmap(unsigned percent) const override;

private:
    std::vector<std::pair<unsigned, wxBitmap>> bitmaps_;
};

// Registers the toolkit's image decoders once; decoding needs them.
void ensureImageHandlers();

// The bitmap resampled from the scale it was drawn at to another one.
wxBitmap rescaleBitmap(const wxBitmap& bitmap, unsigned fromPercent, unsigned toPercent);

}  // namespace vorn::gui::wx
