#include "vorn/model/vorn_modelsortmode.h"

namespace vorn {

template <>
void EnumNameTable<ModelSortMode>::fill() {
    setDefaultValue(ModelSortMode::None);
    add(ModelSortMode::None, "None");
    add(ModelSortMode::Ascending, "Ascending");
    add(ModelSortMode::Descending, "Descending");
}

}  // namespace vorn
