#include "vorn/gui/wx/core/vorn_gui_wx_findsvg.h"

#include <exception>

#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn/gui/wx/core/vorn_resource.h"

namespace vorn::gui::wx {

std::unique_ptr<SvgDocument> FindSvg(const std::string& name) {
    const ImageResourceVariant* resource = findResource("svg", name);
    if (resource == nullptr) {
        ResourceMissLog::instance().log(logging::Warning, "FindSvg: Resource not found: ", name);
        return std::make_unique<SvgDocument>();
    }
    try {
        return std::make_unique<SvgDocument>(
            std::string(reinterpret_cast<const char*>(resource->data), resource->size));
    } catch (const std::exception& e) {
        ResourceMissLog::instance().log(logging::Error, "FindSvg(", name, "): ", e.what());
    } catch (...) {
        ResourceMissLog::instance().log(logging::Error, "FindSvg(", name, "): <catch all>");
    }
    return std::make_unique<SvgDocument>();
}

}  // namespace vorn::gui::wx
