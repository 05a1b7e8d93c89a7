// Outside text through the selection text reader, with and without a model:
// it must answer with a result, never throw or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vorn/model/vorn_model.h"
#include "vorn/model/vorn_modelselection.h"

namespace {
// Ten rows of three columns.
struct Grid : vorn::Model {
    int rowCount(const vorn::ModelIndex& parent) const override { return parent.isValid() ? 0 : 10; }
    int columnCount(const vorn::ModelIndex&) const override { return 3; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static Grid grid;
    vorn::ModelSelection selection;
    if (selection.fromText(text, nullptr).ok) {
        (void)selection.toText(nullptr);
    }
    if (selection.fromText(text, &grid).ok) {
        (void)selection.toText(&grid);
    }
    return 0;
}
