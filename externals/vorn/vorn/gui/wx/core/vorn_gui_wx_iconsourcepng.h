#pragma once

#include <cstddef>
#include <string>

#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {

class ImageResources;

// A "png" resource of the program, drawn from the variant nearest the asked
// scale. The source's name is the resource name it was found under.
class IconSourcePngResource : public IconSource {
public:
    // resources must outlive the source (the program's collection does).
    IconSourcePngResource(std::string resourceName, const ImageResources& resources);

    wxBitmap bitmap(unsigned percent) const override;

private:
    const ImageResources& resources_;
    mutable LastRendering last_;
};

// PNG bytes as a bitmap; a null bitmap when they are no PNG image.
wxBitmap decodePng(const unsigned char* data, std::size_t size);

}  // namespace vorn::gui::wx
