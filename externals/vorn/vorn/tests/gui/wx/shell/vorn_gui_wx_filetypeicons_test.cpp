#include "vorn/gui/wx/shell/vorn_gui_wx_filetypeicons.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace vorn;
using namespace vorn::gui::wx;

namespace {

wxBitmap square(int size, unsigned char red) {
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), red, 0, 0);
    return wxBitmap(image);
}

int redAt(const wxBitmap& bitmap) {
    return bitmap.ConvertToImage().GetRed(0, 0);
}

}  // namespace

// The themed pictures come from the default icon theme of the desktop.
TEST(FileTypeIcons, TheThemeGivesBothSizes) {
    const wxBitmap small = fileTypeBitmap("txt", true);
    ASSERT_TRUE(small.IsOk());
    EXPECT_EQ(small.GetSize(), wxSize(16, 16));
    EXPECT_EQ(fileTypeBitmap("txt", false).GetSize(), wxSize(32, 32));
    EXPECT_FALSE(fileTypeBitmap("vorn-unknown-extension", true).IsOk());
    EXPECT_FALSE(fileTypeBitmap("", false).IsOk());

    const Icon icon = iconForExtension("txt");
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(icon.name().isEmpty());
    EXPECT_EQ(icon.bitmap(100).GetSize(), wxSize(16, 16));
    EXPECT_EQ(icon.bitmap(200).GetSize(), wxSize(32, 32));
    EXPECT_TRUE(iconForExtension("vorn-unknown-extension").empty());
}

TEST(FileTypeIcons, TheLargeBitmapSitsAtItsScaleRelativeToTheSmallOne) {
    const Icon both = iconFromSmallAndLarge(square(16, 10), square(48, 20));
    EXPECT_EQ(redAt(both.bitmap(100)), 10);
    EXPECT_EQ(both.bitmap(300).GetSize(), wxSize(48, 48));
    EXPECT_EQ(redAt(both.bitmap(300)), 20);

    const Icon largeOnly = iconFromSmallAndLarge(wxNullBitmap, square(32, 20));
    EXPECT_EQ(largeOnly.bitmap(100).GetSize(), wxSize(32, 32));
    EXPECT_EQ(redAt(largeOnly.bitmap(100)), 20);

    EXPECT_EQ(iconFromSmallAndLarge(square(16, 10), wxNullBitmap).bitmap(100).GetSize(), wxSize(16, 16));
    EXPECT_TRUE(iconFromSmallAndLarge(wxNullBitmap, wxNullBitmap).empty());
}
