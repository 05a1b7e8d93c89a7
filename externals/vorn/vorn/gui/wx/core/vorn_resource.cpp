#include "vorn/gui/wx/core/vorn_resource.h"

namespace vorn {

const gui::wx::ImageResourceVariant* findResource(std::string_view type, std::string_view name) {
    return gui::wx::imageResources().variant(type, name, 100);
}

}  // namespace vorn
