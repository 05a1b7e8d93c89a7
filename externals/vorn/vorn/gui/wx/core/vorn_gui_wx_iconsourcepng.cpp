#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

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
        wxBitmap decoded = decodePng(found->data, found->size);
        if (decoded.IsOk()) {
            decoded.SetScaleFactor(percent / 100.0);
        }
        const auto stored = static_cast<unsigned>(found->scale);
        return stored == percent ? decoded : rescaleBitmap(decoded, stored, percent);
    });
}

unsigned IconSourcePngResource::nativeScale() const {
    const ImageResources::Variants* variants = resources_.variants("png", name());
    if (variants == nullptr || variants->empty()) {
        return 100;
    }
    return static_cast<unsigned>(std::max(100, variants->back().scale));
}

bool IconSourcePngResource::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->name() == name() && &same->resources_ == &resources_;
}

IconSourceResource::IconSourceResource(std::shared_ptr<IconSource> source) : source_(std::move(source)) {}

wxBitmap IconSourceResource::bitmap(unsigned percent) const {
    return source_ ? source_->bitmap(percent) : wxBitmap();
}

wxBitmap IconSourceResource::scaledInside(wxSize size) const {
    return source_ ? source_->scaledInside(size) : wxBitmap();
}

unsigned IconSourceResource::nativeScale() const {
    return source_ ? source_->nativeScale() : 100;
}

bool IconSourceResource::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->name_ == name_ && equalSources(same->source_, source_);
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
    return wxBitmap(image, 32);
}

}  // namespace vorn::gui::wx
