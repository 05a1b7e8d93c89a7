// A help file of arbitrary bytes: reading it merges items or fails with the
// framework's exceptions, and every entry it leaves is whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vorn/app/vorn_helpid.h"
#include "vorn/base/vorn_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::HelpIdRegistry registry;
    // Ids the program defined, so items also merge over existing entries.
    registry.define("a").title = vorn::String("defined");
    registry.define("actions/fileSave");
    const char* text = reinterpret_cast<const char*>(data);
    try {
        registry.load(text, text + size);
    } catch (const vorn::Exception&) {
    }
    // An entry keeps the text it was defined with unless a file gave one.
    if (registry.find("a").title.isEmpty() || registry.find("a").id != "a") {
        std::abort();
    }
    return 0;
}
