#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"

namespace vorn {

// A file that is no icon file or one whose images cannot be decoded.
class IcoFormatError : public Exception {
public:
    using Exception::Exception;
};

// Images wider or higher than this are refused: icon images are at most 256
// pixels, and the limit keeps a lying header from asking for gigabytes.
constexpr int maxIcoImageSide = 1024;

// Every image of an icon file (.ico) in directory order, as straight-alpha
// pixels (draw::PixelFormat::Bgra8Straight); entries of size 0
// are skipped. Stored images are PNG files or bitmaps with their AND mask
// (1, 4, 8, 16, 24 and 32 bits a pixel, uncompressed). Every size, count and
// offset is checked against the bytes given; throws IcoFormatError
// "File is not a recognised ICO format" for a foreign file and
// "Could not load Icon entry N: <reason>" (N counts from 1, skipped entries
// included) for an entry that cannot be decoded.
std::vector<draw::PixelBuffer> readIcoImages(std::span<const std::uint8_t> file);

}  // namespace vorn
