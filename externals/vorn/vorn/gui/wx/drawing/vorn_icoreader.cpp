#include "vorn/gui/wx/drawing/vorn_icoreader.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "vorn/base/vorn_tr.h"

namespace vorn {

namespace {

constexpr std::size_t directorySize = 6;
constexpr std::size_t entrySize = 16;
constexpr std::size_t minBitmapHeaderSize = 40;
constexpr std::uint16_t iconType = 1;
constexpr std::uint32_t uncompressed = 0;
constexpr std::array<std::uint8_t, 8> pngSignature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t opaque = 0xFF000000u;

// Why one entry could not be decoded; readIcoImages adds the entry number.
struct BadEntry {
    std::string reason;
};

[[noreturn]] void fail(std::string reason) {
    throw BadEntry{std::move(reason)};
}

std::uint16_t u16(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t u32(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

std::uint32_t argb(std::uint32_t alpha, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

void checkSides(long long width, long long height) {
    if (width < 1 || height < 1 || width > maxIcoImageSide || height > maxIcoImageSide) {
        fail("image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (allowed: 1 to " +
             std::to_string(maxIcoImageSide) + " each way)");
    }
}

void put(const draw::PixelView& view, int x, int y, std::uint32_t argb) {
    std::uint8_t* pixel = view.pixel(x, y);
    for (int i = 0; i < draw::kBytesPerPixel; ++i) {
        pixel[i] = static_cast<std::uint8_t>(argb >> (8 * i));
    }
}

// Frees the reader's state however the decoding ends.
class PngReading {
public:
    PngReading() { image_.version = PNG_IMAGE_VERSION; }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_image_free(&image_); }

    png_image& image() { return image_; }
    [[noreturn]] void fail() const { vorn::fail(std::string("PNG image: ") + image_.message); }

private:
    png_image image_{};
};

draw::PixelBuffer decodePng(std::span<const std::uint8_t> data) {
    PngReading reading;
    png_image& png = reading.image();
    if (png_image_begin_read_from_memory(&png, data.data(), data.size()) == 0) {
        reading.fail();
    }
    checkSides(png.width, png.height);
    // The buffer's own layout: blue, green, red, alpha, rows without padding.
    png.format = PNG_FORMAT_BGRA;
    draw::PixelBuffer image(static_cast<int>(png.width), static_cast<int>(png.height),
                            draw::PixelFormat::Bgra8Straight);
    if (png_image_finish_read(&png, nullptr, image.view().row(0), 0, nullptr) == 0) {
        reading.fail();
    }
    return image;
}

// The layout of a stored bitmap, every part checked to lie inside the entry.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    unsigned bitCount = 0;
    std::span<const std::uint8_t> palette;
    std::span<const std::uint8_t> colours;
    std::size_t colourStride = 0;
    // Empty when a 32-bit image comes without one (its alpha is used).
    std::span<const std::uint8_t> mask;
    std::size_t maskStride = 0;
};

std::size_t rowStride(int width, unsigned bitCount) {
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

BitmapLayout bitmapLayout(std::span<const std::uint8_t> data) {
    const std::uint32_t headerSize = u32(data, 0);
    if (headerSize < minBitmapHeaderSize || headerSize > data.size()) {
        fail("bitmap header of " + std::to_string(headerSize) + " bytes in an entry of " + std::to_string(data.size()) +
             " bytes");
    }
    BitmapLayout layout;
    const auto width = static_cast<std::int32_t>(u32(data, 4));
    // The stored height counts the colour image and the mask.
    const auto storedHeight = static_cast<std::int32_t>(u32(data, 8));
    checkSides(width, storedHeight / 2);
    layout.width = width;
    layout.height = storedHeight / 2;
    layout.bitCount = u16(data, 14);
    if (u32(data, 16) != uncompressed) {
        fail("compressed bitmaps are not supported");
    }
    constexpr std::array<unsigned, 6> supported{1, 4, 8, 16, 24, 32};
    if (std::find(supported.begin(), supported.end(), layout.bitCount) == supported.end()) {
        fail("bitmap of " + std::to_string(layout.bitCount) + " bits a pixel");
    }
    std::size_t paletteCount = 0;
    if (layout.bitCount <= 8) {
        const std::uint32_t coloursUsed = u32(data, 32);
        const std::uint32_t fullPalette = 1u << layout.bitCount;
        if (coloursUsed > fullPalette) {
            fail("palette of " + std::to_string(coloursUsed) + " colours for " + std::to_string(layout.bitCount) +
                 " bits a pixel");
        }
        paletteCount = coloursUsed != 0 ? coloursUsed : fullPalette;
    }
    std::size_t at = headerSize;
    const auto take = [&](std::size_t count, const char* what) {
        if (count > data.size() - at) {
            fail(std::string(what) + " is cut off: " + std::to_string(count) + " bytes needed at offset " +
                 std::to_string(at) + " of " + std::to_string(data.size()));
        }
        const auto part = data.subspan(at, count);
        at += count;
        return part;
    };
    layout.palette = take(paletteCount * 4, "palette");
    layout.colourStride = rowStride(layout.width, layout.bitCount);
    layout.colours = take(layout.colourStride * static_cast<std::size_t>(layout.height), "colour data");
    layout.maskStride = rowStride(layout.width, 1);
    const std::size_t maskSize = layout.maskStride * static_cast<std::size_t>(layout.height);
    if (layout.bitCount != 32 || maskSize <= data.size() - at) {
        layout.mask = take(maskSize, "AND mask");
    }
    return layout;
}

// Palette index of a pixel stored with fewer than 8 bits, high bits first.
unsigned packedIndex(const std::uint8_t* row, int x, unsigned bitCount) {
    const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
    const unsigned shift = 8 - bitCount - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bitCount) - 1);
}

std::uint32_t expandFiveBits(std::uint32_t value) {
    return value << 3 | value >> 2;
}

std::uint32_t storedPixel(const BitmapLayout& layout, const std::uint8_t* row, int x) {
    switch (layout.bitCount) {
        case 16: {
            const std::uint32_t word = static_cast<std::uint32_t>(row[x * 2] | row[x * 2 + 1] << 8);
            return argb(255, expandFiveBits(word >> 10 & 31), expandFiveBits(word >> 5 & 31),
                        expandFiveBits(word & 31));
        }
        case 24: {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
            return argb(255, p[2], p[1], p[0]);
        }
        case 32: {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            return argb(p[3], p[2], p[1], p[0]);
        }
        default: {
            const unsigned index = layout.bitCount == 8 ? row[x] : packedIndex(row, x, layout.bitCount);
            // An index past a short palette shows black rather than reading beyond it.
            if (index * 4 >= layout.palette.size()) {
                return opaque;
            }
            const std::uint8_t* p = &layout.palette[index * 4];
            return argb(255, p[2], p[1], p[0]);
        }
    }
}

draw::PixelBuffer decodeBitmap(std::span<const std::uint8_t> data) {
    const BitmapLayout layout = bitmapLayout(data);
    draw::PixelBuffer image(layout.width, layout.height, draw::PixelFormat::Bgra8Straight);
    const draw::PixelView view = image.view();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
    bool anyAlpha = false;
    // Rows are stored from the bottom up.
    for (int y = 0; y < layout.height; ++y) {
        const std::size_t stored = static_cast<std::size_t>(layout.height - 1 - y);
        const std::uint8_t* row = &layout.colours[stored * layout.colourStride];
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t pixel = storedPixel(layout, row, x);
            anyAlpha = anyAlpha || (pixel >> 24) != 0;
            pixels[static_cast<std::size_t>(y) * layout.width + x] = pixel;
        }
    }
    // 32-bit images carry their own alpha; older ones (all alpha 0) rely on the mask.
    const bool alphaFromMask = layout.bitCount != 32 || !anyAlpha;
    for (int y = 0; y < layout.height; ++y) {
        const std::size_t stored = static_cast<std::size_t>(layout.height - 1 - y);
        const std::uint8_t* maskRow =
            alphaFromMask && !layout.mask.empty() ? &layout.mask[stored * layout.maskStride] : nullptr;
        for (int x = 0; x < layout.width; ++x) {
            std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * layout.width + x];
            if (alphaFromMask) {
                const bool transparent = maskRow != nullptr && packedIndex(maskRow, x, 1) != 0;
                pixel = transparent ? 0 : (pixel | opaque);
            }
            put(view, x, y, pixel);
        }
    }
    return image;
}

draw::PixelBuffer decodeEntry(std::span<const std::uint8_t> file, std::uint32_t size, std::uint32_t offset) {
    if (offset > file.size() || size > file.size() - offset) {
        fail("image data of " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
             " lies beyond the end of the file (" + std::to_string(file.size()) + " bytes)");
    }
    const auto data = file.subspan(offset, size);
    if (data.size() >= pngSignature.size() && std::equal(pngSignature.begin(), pngSignature.end(), data.begin())) {
        return decodePng(data);
    }
    if (data.size() < minBitmapHeaderSize) {
        fail("entry of " + std::to_string(size) + " bytes is too short for an image");
    }
    return decodeBitmap(data);
}

}  // namespace

std::vector<draw::PixelBuffer> readIcoImages(std::span<const std::uint8_t> file) {
    if (file.size() < directorySize || u16(file, 2) != iconType) {
        throw IcoFormatError(tr("File is not a recognised ICO format"));
    }
    const std::size_t count = u16(file, 4);
    if (count * entrySize > file.size() - directorySize) {
        throw IcoFormatError(tr("The ICO directory of %0 entries is longer than the file").arg(count));
    }
    std::vector<draw::PixelBuffer> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directorySize + i * entrySize;
        const std::uint32_t size = u32(file, entry + 8);
        if (size == 0) {
            continue;
        }
        try {
            images.push_back(decodeEntry(file, size, u32(file, entry + 12)));
        } catch (const BadEntry& bad) {
            throw IcoFormatError(tr("Could not load Icon entry %0").arg(i + 1) + ": " + String::fromUtf8(bad.reason));
        }
    }
    return images;
}

}  // namespace vorn
