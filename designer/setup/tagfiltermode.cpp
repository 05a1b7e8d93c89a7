#include "designer/setup/tagfiltermode.h"

namespace vorn {

using kestal::TagFilterMode;

template <>
void EnumNameTable<TagFilterMode>::fill() {
    setDefaultValue(TagFilterMode::Any);
    add(TagFilterMode::Any, "Any");
    add(TagFilterMode::All, "All");
}

}  // namespace vorn
