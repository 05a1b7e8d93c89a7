// SVG text of arbitrary bytes: reading it either fails with the framework's
// exception or gives a document that draws into a small target and reports
// bounds, without hanging on huge numbers, counts or nesting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/drawing/vorn_svgdocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vorn::SvgDocument document(std::string(reinterpret_cast<const char*>(data), size));
        document.bounds();
        draw::PixelBuffer target(24, 24);
        document.render(target.view());
    } catch (const vorn::Exception&) {
        // A malformed document is refused with the reader's message.
    }
    return 0;
}
