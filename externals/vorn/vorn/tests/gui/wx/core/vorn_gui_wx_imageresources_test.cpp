#include "vorn/gui/wx/core/vorn_gui_wx_imageresources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/core/vorn_resource.h"
#include "vorn_gui_wx_testresources.h"

namespace vorn::gui::wx {
namespace {

const unsigned char bytes[3] = {1, 2, 3};

ImageResourceVariant at(int scale, const unsigned char* data = bytes) {
    return {"png", "cross.png", scale, data, 1};
}

ImageResources threeScales() {
    ImageResources resources;
    // Added out of order: the collection sorts them.
    for (int scale : {200, 100, 150}) {
        resources.addVariant(at(scale));
    }
    return resources;
}

TEST(WxImageResources, PicksTheFirstScaleAtLeastTheOneAsked) {
    const ImageResources resources = threeScales();
    const struct {
        int asked;
        int picked;
    } cases[] = {{125, 150}, {150, 150}, {250, 200}, {50, 100}, {100, 100}, {101, 150}, {200, 200}};
    for (const auto& c : cases) {
        const ImageResourceVariant* found = resources.variant("png", "cross.png", c.asked);
        ASSERT_NE(found, nullptr) << c.asked;
        EXPECT_EQ(found->scale, c.picked) << c.asked;
    }
}

TEST(WxImageResources, KeepsOneVariantPerScaleInScaleOrder) {
    ImageResources resources = threeScales();
    resources.addVariant(at(150, bytes + 2));

    const ImageResources::Variants* variants = resources.variants("png", "cross.png");
    ASSERT_NE(variants, nullptr);
    std::vector<int> scales;
    for (const ImageResourceVariant& variant : *variants) {
        scales.push_back(variant.scale);
    }
    EXPECT_EQ(scales, (std::vector<int>{100, 150, 200}));
    EXPECT_EQ(resources.variant("png", "cross.png", 150)->data, bytes + 2);
}

TEST(WxImageResources, MissingTypeOrNameGivesNull) {
    const ImageResources resources = threeScales();
    const struct {
        const char* type;
        const char* name;
    } cases[] = {{"svg", "cross.png"}, {"png", "tick.png"}, {"", ""}, {"PNG", "cross.png"}};
    for (const auto& c : cases) {
        EXPECT_EQ(resources.variants(c.type, c.name), nullptr) << c.type << "/" << c.name;
        EXPECT_EQ(resources.variant(c.type, c.name, 100), nullptr) << c.type << "/" << c.name;
    }
}

TEST(WxImageResources, NeedsTheApplication) {
    try {
        imageResourcesOf(nullptr);
        FAIL() << "no exception";
    } catch (const InternalException& e) {
        EXPECT_EQ(e.message(), String("App pointer invalid"));
    }
}

std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file of the resource folder is in the program, byte for byte, under
// the type, scale and name its place in the folder gives.
TEST(WxImageResources, EmbeddedBytesEqualTheFiles) {
    testing::fillTestResources();
    const std::filesystem::path folder = std::filesystem::path(VORN_TEST_DATA) / "resources";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        const std::filesystem::path relative = entry.path().lexically_relative(folder);
        std::vector<std::string> parts(relative.begin(), relative.end());
        const int scale = parts.size() == 3 ? std::stoi(parts[1]) : 100;
        SCOPED_TRACE(relative.string());

        const ImageResourceVariant* found = imageResources().variant(parts.front(), parts.back(), scale);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->scale, scale);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(found->data) % 16, 0u);
        EXPECT_EQ(std::vector<unsigned char>(found->data, found->data + found->size), fileBytes(entry.path()));
    }
    EXPECT_EQ(testing::coreTestResources().size(), files);
    EXPECT_GT(files, 0u);
}

TEST(WxImageResources, FindResourceLooksAtScaleHundred) {
    testing::fillTestResources();
    const ImageResourceVariant* square = findResource("png", "square.png");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->scale, 100);
    const ImageResourceVariant* empty = findResource("string", "empty.txt");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size, 0u);
    EXPECT_EQ(findResource("png", "empty.txt"), nullptr);
}

}  // namespace
}  // namespace vorn::gui::wx
