#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {
namespace {

wxBitmap filled(int side, const wxColour& colour) {
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

unsigned char redAt(const wxBitmap& bitmap) {
    return bitmap.ConvertToImage().GetRed(0, 0);
}

std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

TEST(WxIcon, FromAnInvalidBitmapIsEmptyAndSharesNothing) {
    const Icon icon{wxBitmap()};
    EXPECT_TRUE(icon.empty());
    EXPECT_EQ(icon.source(), nullptr);
    EXPECT_TRUE(icon.name().isEmpty());
    EXPECT_FALSE(icon.bitmap(100).IsOk());
    EXPECT_EQ(icon.size(), wxSize(0, 0));
}

TEST(WxIcon, FromABitmapScalesFromHundredPercent) {
    const Icon icon{filled(16, *wxRED)};
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(icon.name().isEmpty());
    EXPECT_EQ(icon.size(), wxSize(16, 16));  // Xvfb: 96 dpi
    EXPECT_EQ(icon.bitmap(150).GetSize(), wxSize(24, 24));
    EXPECT_EQ(icon.bitmap(200).GetSize(), wxSize(32, 32));
    EXPECT_EQ(icon.bitmap(100).GetSize(), wxSize(16, 16));
    EXPECT_EQ(redAt(icon.bitmap(150)), 255);
}

TEST(WxIcon, CopiesShareTheSourceAndResetLeavesTheCopy) {
    Icon icon(std::make_shared<IconSourceFixed>(filled(8, *wxRED)), "cross.png");
    const Icon copy = icon;
    EXPECT_EQ(copy.source(), icon.source());
    EXPECT_EQ(copy.name(), String("cross.png"));

    icon.reset();
    EXPECT_TRUE(icon.empty());
    EXPECT_TRUE(icon.name().isEmpty());
    EXPECT_FALSE(copy.empty());
}

TEST(WxIcon, LoadsAFileAndKeepsItsPath) {
    const std::filesystem::path path = tempFile("icon-good.png");
    ensureImageHandlers();
    ASSERT_TRUE(filled(12, *wxBLUE).ConvertToImage().SaveFile(path.string(), wxBITMAP_TYPE_PNG));

    Icon icon;
    ASSERT_TRUE(icon.loadFile(String::fromUtf8(path.string())));
    EXPECT_EQ(toUtf8(icon.name()), path.string());
    EXPECT_EQ(icon.size(), wxSize(12, 12));
    EXPECT_EQ(icon.bitmap(200).GetSize(), wxSize(24, 24));
}

TEST(WxIcon, AFailedLoadLeavesTheIconEmpty) {
    const std::filesystem::path notAnImage = tempFile("icon-bad.png");
    std::ofstream(notAnImage) << "not an image";
    for (const std::filesystem::path& path : {notAnImage, tempFile("icon-missing.png")}) {
        Icon icon{filled(4, *wxRED)};
        EXPECT_FALSE(icon.loadFile(String::fromUtf8(path.string()))) << path;
        EXPECT_TRUE(icon.empty()) << path;
        EXPECT_TRUE(icon.name().isEmpty()) << path;
    }
}

TEST(WxIconSource, FixedIgnoresTheScale) {
    const IconSourceFixed source(filled(10, *wxRED));
    EXPECT_TRUE(source.name().empty());
    EXPECT_EQ(source.size(100), wxSize(10, 10));
    EXPECT_EQ(source.size(200), wxSize(10, 10));
}

TEST(WxIconSource, ScaledRendersFromItsOwnScale) {
    const IconSourceScaled source(filled(30, *wxRED), 150);
    const struct {
        unsigned percent;
        int side;
    } cases[] = {{150, 30}, {100, 20}, {200, 40}, {100, 20}, {50, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(source.size(c.percent), wxSize(c.side, c.side)) << c.percent;
    }
}

TEST(WxIconSource, BitmapsReplaceAtTheSameScaleAndKeepScaleOrder) {
    IconSourceBitmaps source;
    EXPECT_FALSE(source.bitmap(100).IsOk());

    source.add(filled(32, wxColour(200, 0, 0)), 200);
    source.add(filled(16, wxColour(100, 0, 0)), 100);
    source.add(filled(16, wxColour(110, 0, 0)), 100);

    const struct {
        unsigned percent;
        unsigned char red;
        int side;
    } cases[] = {
        {100, 110, 16},                  // the replacement, not the first bitmap at 100
        {90, 200, 14},                   // no bitmap at 90: the largest, shrunk
        {150, 200, 24},                  // from the largest
        {200, 200, 32}, {300, 200, 48},  // above every scale: the largest
    };
    for (const auto& c : cases) {
        const wxBitmap bitmap = source.bitmap(c.percent);
        EXPECT_EQ(redAt(bitmap), c.red) << c.percent;
        EXPECT_EQ(bitmap.GetSize(), wxSize(c.side, c.side)) << c.percent;
    }
}

}  // namespace
}  // namespace vorn::gui::wx
