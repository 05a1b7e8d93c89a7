#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"

namespace vorn::gui::wx {

IconSourcePngResource::IconSourcePngResource(std::string resourceName, const ImageResources& resources)
    : IconSource(std::move(resourceName)), resources_(resources) {}

wxBitmap IconSourcePngResource::bitmap(unsigned percent) const {
    return last_.get(percent, [&] {
        const ImageResourceVariant* found = resources_.variant("png", name(), static_cast<int>(percent));
        if (found == nullptr) {
            return wxBitmap();
        }
        return rescaleBitmap(decodePng(found->data, found->size), static_cast<unsigned>(found->scale), percent);
    });
}

wxBitmap decodePng(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        return {};
    }
    ensureImageHandlers();
    wxMemoryInputStream stream(data, size);
    wxImage image;
    // A damaged resource yields an empty icon, not a toolkit error box.
    wxLogNull quiet;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG)) {
        return {};
    }
    return wxBitmap(image);
}

}  // namespace vorn::gui::wx
