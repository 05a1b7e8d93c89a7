#include "host/framepng.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <png.h>

#include "host/pngfile.h"

namespace quorrel {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// A PNG of width x height in any colour, made by libpng itself.
Bytes pngOfSize(png_uint_32 width, png_uint_32 height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_GRAY;
    const Bytes pixels(std::size_t{width} * height, 0x40);
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr);
    Bytes bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

class FramePngTest : public ::testing::Test {
protected:
    FramePngTest() : folder(fs::temp_directory_path() / ("framepng-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
    }
    ~FramePngTest() override { fs::remove_all(folder); }

    // Some pixel of every alpha and colour.
    static OwnedImage pattern() {
        OwnedImage image(37, 11);
        for (std::int32_t y = 0; y < 11; ++y) {
            for (std::int32_t x = 0; x < 37; ++x) {
                *image.ref().pixel(x, y) = 0x01000000u * static_cast<std::uint32_t>(x * 7) + 0x00030507u * y + x;
            }
        }
        return image;
    }

    fs::path folder;
};

}  // namespace

TEST_F(FramePngTest, WrittenPictureReadsBackAsTheFrame) {
    const OwnedImage frame = pattern();
    const fs::path file = folder / "frame.png";
    {
        FramePngWriter writer(file);
        writer.show(frame.ref());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    const auto picture = decodePng(readFile(file));
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->ref().width(), 37);
    ASSERT_EQ(picture->ref().height(), 11);
    int wrong = 0;
    for (std::int32_t y = 0; y < 11; ++y) {
        for (std::int32_t x = 0; x < 37; ++x) {
            wrong += *picture->ref().pixel(x, y) != *frame.ref().pixel(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(fs::exists(folder / "frame.png.tmp"));
}

TEST_F(FramePngTest, FailedWriteEndsTheRunAtALaterFrame) {
    const OwnedImage frame = pattern();
    FramePngWriter writer(folder / "missing" / "frame.png");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string failure;
    while (failure.empty() && std::chrono::steady_clock::now() < deadline) {
        try {
            writer.show(frame.ref());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure.find("Could not write frame file " + (folder / "missing" / "frame.png.tmp").string()), 0u)
        << failure;
}

TEST(DecodePng, RefusesWhatIsNoPictureOrTooWideForAFrame) {
    const Bytes good = pngOfSize(16383, 2);
    ASSERT_TRUE(decodePng(good).has_value());
    EXPECT_EQ(*decodePng(good)->ref().pixel(16382, 1), 0xFF404040u);
    const Bytes cases[] = {
        {},
        Bytes(100, 0x89),
        Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
        pngOfSize(16384, 1),
    };
    for (const Bytes& bytes : cases) {
        EXPECT_FALSE(decodePng(bytes).has_value()) << bytes.size();
    }
}

}  // namespace quorrel
