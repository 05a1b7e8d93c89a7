#include "vorn/gui/wx/drawing/vorn_icoreader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The fixtures are made by data/ico/make_fixtures.py; the expected pixels
// below are its formulas.
Bytes fixture(const std::string& name) {
    std::ifstream in(std::string(VORN_TEST_DATA) + "/ico/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// The pixel as 0xAARRGGBB.
std::uint32_t pixelAt(draw::PixelBuffer& image, int x, int y) {
    const std::uint8_t* p = image.view().pixel(x, y);
    return argb(p[3], p[2], p[1], p[0]);
}

using Rgb = std::array<unsigned, 3>;

std::vector<Rgb> palette(unsigned bits) {
    std::vector<Rgb> colours;
    if (bits == 1) {
        return {{0, 0, 0}, {255, 255, 255}};
    }
    if (bits == 4) {
        for (unsigned i = 1; i < 16; ++i) {
            colours.push_back({i * 16, 255 - i * 16, i * 37 % 256});
        }
        return colours;
    }
    for (unsigned i = 0; i < 256; i += 2) {
        colours.push_back({i, 255 - i, i * 3 % 256});
    }
    return colours;
}

std::uint32_t cornerTransparent(int x, int y, const Rgb& colour) {
    return x < 4 && y < 4 ? 0 : argb(255, colour[0], colour[1], colour[2]);
}

using Expected = std::function<std::uint32_t(int x, int y)>;

Expected palettePicture(unsigned bits) {
    return [colours = palette(bits)](int x, int y) {
        return cornerTransparent(x, y, colours[static_cast<std::size_t>(x * 7 + y * 13) % colours.size()]);
    };
}

struct FixtureCase {
    const char* file;
    int size;
    Expected pixel;
};

const FixtureCase fixtures[] = {
    {"bits1.ico", 16, palettePicture(1)},
    {"bits4.ico", 16, palettePicture(4)},
    {"bits8.ico", 32, palettePicture(8)},
    {"bits24.ico", 16,
     [](int x, int y) {
         return cornerTransparent(x, y, {unsigned(x) * 16, unsigned(y) * 16, unsigned(x + y) * 8});
     }},
    // Straight alpha; the fully transparent pixel comes from the mask.
    {"bits32.ico", 16,
     [](int x, int y) {
         const unsigned alpha = unsigned(x + y) * 8;
         return alpha == 0 ? 0 : argb(alpha, unsigned(x) * 16, unsigned(y) * 16, 200);
     }},
    {"png.ico", 64,
     [](int x, int y) { return argb(255 - unsigned(y) * 2, unsigned(x) * 4, unsigned(y) * 4, 255 - unsigned(x) * 4); }},
};

TEST(IcoReader, EveryStoredFormatLoadsToItsPixels) {
    for (const FixtureCase& test : fixtures) {
        SCOPED_TRACE(test.file);
        std::vector<draw::PixelBuffer> images = vorn::readIcoImages(fixture(test.file));
        ASSERT_EQ(images.size(), 1u);
        draw::PixelBuffer& image = images[0];
        ASSERT_EQ(image.format(), draw::PixelFormat::Bgra8Straight);
        ASSERT_EQ(image.width(), test.size);
        ASSERT_EQ(image.height(), test.size);
        int wrong = 0;
        for (int y = 0; y < test.size; ++y) {
            for (int x = 0; x < test.size; ++x) {
                if (pixelAt(image, x, y) != test.pixel(x, y) && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pixelAt(image, x, y)
                                  << " expected " << test.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(IcoReader, KeepsDirectoryOrder) {
    std::vector<draw::PixelBuffer> images = vorn::readIcoImages(fixture("sizes.ico"));
    ASSERT_EQ(images.size(), 3u);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int width = std::array{48, 16, 32}[i];
        EXPECT_EQ(images[i].width(), width);
        EXPECT_EQ(pixelAt(images[i], width - 1, width - 1), argb(255, unsigned(width), 0, 0));
    }
}

// An icon file built from stored images, one directory entry each.
Bytes icoFile(const std::vector<Bytes>& images) {
    Bytes file{0, 0, 1, 0, static_cast<std::uint8_t>(images.size()), 0};
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Bytes& image : images) {
        const auto size = static_cast<std::uint32_t>(image.size());
        file.insert(file.end(), {16, 16, 0, 0, 1, 0, 32, 0});
        for (std::uint32_t value : {size, offset}) {
            for (int shift = 0; shift < 32; shift += 8) {
                file.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        }
        offset += size;
    }
    for (const Bytes& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}

// The stored image of the single-entry fixture.
Bytes storedImage(const std::string& name) {
    const Bytes file = fixture(name);
    return Bytes(file.begin() + 22, file.end());
}

TEST(IcoReader, EmptyDirectoryGivesNoImage) {
    EXPECT_TRUE(vorn::readIcoImages(icoFile({})).empty());
}

TEST(IcoReader, SkipsEmptyEntriesButCountsThemInErrors) {
    Bytes bad = storedImage("bits24.ico");
    bad[4] = 0;  // width 0
    try {
        vorn::readIcoImages(icoFile({storedImage("bits8.ico"), {}, bad}));
        FAIL() << "no error";
    } catch (const vorn::IcoFormatError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Could not load Icon entry 3: ", 0), 0u) << error.what();
    }
    const auto images = vorn::readIcoImages(icoFile({{}, storedImage("bits1.ico")}));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width(), 16);
}

TEST(IcoReader, ThirtyTwoBitImageMayComeWithoutMask) {
    Bytes image = storedImage("bits32.ico");
    image.resize(image.size() - 16 * 4);
    auto images = vorn::readIcoImages(icoFile({image}));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(pixelAt(images[0], 15, 15), argb(240, 240, 240, 200));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
    }
}

// Offsets in the single-entry fixtures: directory entry at 6, image at 22.
constexpr std::size_t entrySize = 14;
constexpr std::size_t entryOffset = 18;
constexpr std::size_t image = 22;
constexpr std::size_t pngIhdr = image + 16;

// Rewrites the PNG header's width and height with a correct checksum, so
// only the sizes lie.
void pngSides(Bytes& file, std::uint32_t width, std::uint32_t height) {
    put32(file, pngIhdr, width, true);
    put32(file, pngIhdr + 4, height, true);
    put32(file, pngIhdr + 13, crc32(&file[pngIhdr - 4], 17), true);
}

struct Corruption {
    const char* name;
    const char* fixture;
    std::function<void(Bytes&)> change;
    const char* message;
};

const Corruption corruptions[] = {
    {"empty file", "bits24.ico", [](Bytes& f) { f.clear(); }, "File is not a recognised ICO format"},
    {"cursor file", "bits24.ico", [](Bytes& f) { f[2] = 2; }, "File is not a recognised ICO format"},
    {"directory beyond the file", "bits24.ico", [](Bytes& f) { put32(f, 2, 0xFFFF0001u); },
     "The ICO directory of 65535 entries is longer than the file"},
    {"image size beyond the file", "bits24.ico", [](Bytes& f) { put32(f, entrySize, 100000); },
     "lies beyond the end of the file"},
    {"image offset beyond the file", "bits24.ico", [](Bytes& f) { put32(f, entryOffset, 0xFFFFFFF0u); },
     "lies beyond the end of the file"},
    {"offset plus size wraps", "bits24.ico",
     [](Bytes& f) { put32(f, entrySize, 0xFFFFFFF0u), put32(f, entryOffset, 0x20); },
     "lies beyond the end of the file"},
    {"image shorter than a header", "bits24.ico", [](Bytes& f) { put32(f, entrySize, 20); }, "too short"},
    {"width 0", "bits24.ico", [](Bytes& f) { put32(f, image + 4, 0); }, "image of 0 x 16 pixels"},
    {"width 65536", "bits24.ico", [](Bytes& f) { put32(f, image + 4, 65536); }, "image of 65536 x 16 pixels"},
    {"height 0", "bits24.ico", [](Bytes& f) { put32(f, image + 8, 1); }, "image of 16 x 0 pixels"},
    {"negative height", "bits24.ico", [](Bytes& f) { put32(f, image + 8, 0xFFFFFFE0u); }, "16 x -16"},
    {"header size beyond the image", "bits24.ico", [](Bytes& f) { put32(f, image, 0xFFFFFFFFu); }, "bitmap header"},
    {"core header", "bits24.ico", [](Bytes& f) { put32(f, image, 12); }, "bitmap header of 12 bytes"},
    {"odd bit count", "bits24.ico", [](Bytes& f) { f[image + 14] = 7; }, "7 bits a pixel"},
    {"compressed bitmap", "bits8.ico", [](Bytes& f) { put32(f, image + 16, 1); }, "compressed"},
    {"palette larger than the bit count", "bits8.ico", [](Bytes& f) { put32(f, image + 32, 300); },
     "palette of 300 colours"},
    {"colour data cut off", "bits24.ico", [](Bytes& f) { put32(f, entrySize, 40 + 100); }, "colour data is cut off"},
    {"mask cut off", "bits24.ico", [](Bytes& f) { put32(f, entrySize, 40 + 16 * 48 + 63); }, "AND mask is cut off"},
    {"palette cut off", "bits8.ico", [](Bytes& f) { put32(f, entrySize, 40 + 100); }, "palette is cut off"},
    {"height claims twice the rows", "bits24.ico", [](Bytes& f) { put32(f, image + 8, 64); }, "colour data is cut off"},
    {"PNG larger than allowed", "png.ico", [](Bytes& f) { pngSides(f, 65536, 64); }, "image of 65536 x 64 pixels"},
    {"PNG with 0 x 0 pixels", "png.ico", [](Bytes& f) { pngSides(f, 0, 0); }, "PNG image"},
    {"PNG claiming more rows than stored", "png.ico", [](Bytes& f) { pngSides(f, 64, 512); }, "PNG image"},
    {"PNG cut off", "png.ico", [](Bytes& f) { put32(f, entrySize, 4000); }, "PNG image"},
    {"PNG header checksum wrong", "png.ico", [](Bytes& f) { f[pngIhdr] ^= 1; }, "PNG image"},
};

TEST(IcoReader, HostileFilesFailWithAClearError) {
    for (const Corruption& test : corruptions) {
        SCOPED_TRACE(test.name);
        Bytes file = fixture(test.fixture);
        ASSERT_FALSE(file.empty());
        test.change(file);
        try {
            vorn::readIcoImages(file);
            ADD_FAILURE() << "no error";
        } catch (const vorn::IcoFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
