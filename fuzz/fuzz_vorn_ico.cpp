// The icon file reader over arbitrary bytes: it either refuses the file with
// its own error or gives images whose pixels match their sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "vorn/gui/wx/drawing/vorn_icoreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        for (const draw::PixelBuffer& image : vorn::readIcoImages(std::span(data, size))) {
            const bool sized = image.width() >= 1 && image.height() >= 1 && image.width() <= vorn::maxIcoImageSide &&
                               image.height() <= vorn::maxIcoImageSide &&
                               image.bytes().size() == static_cast<std::size_t>(image.width()) * image.height() * 4;
            if (!sized) {
                std::abort();
            }
        }
    } catch (const vorn::IcoFormatError&) {
        // Refused with a reason: what a bad file should get.
    }
    return 0;
}
