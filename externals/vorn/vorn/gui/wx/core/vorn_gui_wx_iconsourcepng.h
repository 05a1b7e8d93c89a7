#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {

class ImageResources;

// A "png" resource of the program, drawn from the variant nearest at or
// above the asked scale. The source's name is the resource name it was found
// under.
class IconSourcePngResource : public IconSource {
public:
    // resources must outlive the source (the program's collection does).
    IconSourcePngResource(std::string resourceName, const ImageResources& resources);

    wxBitmap bitmap(unsigned percent) const override;
    // The largest variant's scale, at least 100.
    unsigned nativeScale() const override;
    // Same name in the same collection.
    bool equals(const IconSource& other) const override;

private:
    const ImageResources& resources_;
    mutable LastRendering last_;
};

// A source handed out under a resource name of its own; everything but the
// name comes from the wrapped source.
class IconSourceResource : public IconSource {
public:
    explicit IconSourceResource(std::shared_ptr<IconSource> source);

    void setName(std::string name) { name_ = std::move(name); }
    std::string name() const override { return name_; }
    const std::shared_ptr<IconSource>& source() const { return source_; }

    // Null bitmaps without a wrapped source.
    wxBitmap bitmap(unsigned percent) const override;
    wxBitmap scaledInside(wxSize size) const override;
    unsigned nativeScale() const override;
    // Same name and equal wrapped sources.
    bool equals(const IconSource& other) const override;

private:
    std::shared_ptr<IconSource> source_;
    std::string name_;
};

// PNG bytes as a bitmap; a null bitmap when they are no PNG image.
wxBitmap decodePng(const unsigned char* data, std::size_t size);

}  // namespace vorn::gui::wx
