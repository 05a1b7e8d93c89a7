#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"

#include <algorithm>

#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

void ImageResources::addVariant(ImageResourceVariant variant) {
    Variants& list = types_[variant.type][variant.name];
    const auto at = std::lower_bound(list.begin(), list.end(), variant.scale,
                                     [](const ImageResourceVariant& entry, int scale) { return entry.scale < scale; });
    if (at != list.end() && at->scale == variant.scale) {
        *at = std::move(variant);
    } else {
        list.insert(at, std::move(variant));
    }
}

const ImageResources::Variants* ImageResources::variants(std::string_view type, std::string_view name) const {
    const auto names = types_.find(type);
    if (names == types_.end()) {
        return nullptr;
    }
    const auto found = names->second.find(name);
    return found == names->second.end() ? nullptr : &found->second;
}

const ImageResourceVariant* ImageResources::variant(std::string_view type, std::string_view name, int scale) const {
    const Variants* list = variants(type, name);
    if (list == nullptr || list->empty()) {
        return nullptr;
    }
    const auto found = std::find_if(list->begin(), list->end(),
                                    [scale](const ImageResourceVariant& entry) { return entry.scale >= scale; });
    return found == list->end() ? &list->back() : &*found;
}

ImageResources& imageResourcesOf(const App* app) {
    if (app == nullptr) {
        throw InternalException(String("App pointer invalid"));
    }
    // One collection per process, reachable only while the application exists.
    static ImageResources resources;
    return resources;
}

ImageResources& imageResources() {
    return imageResourcesOf(App::instance());
}

void fillImageResources(std::span<const EmbeddedResource> table) {
    ImageResources& resources = imageResources();
    for (const EmbeddedResource& row : table) {
        resources.addVariant({row.type, row.name, row.scale, row.data, row.size});
    }
}

}  // namespace vorn::gui::wx
