#include "vorn/gui/wx/core/vorn_gui_wx_variantobjects.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include "vorn/base/vorn_variantjsonwriter.h"

namespace vorn::gui::wx {
namespace {

wxBitmap square(int side) {
    return wxBitmap(wxImage(side, side));
}

wxFont font(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
    return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Weight(weight));
}

TEST(WxVariantObjects, ValuesSurviveCopies) {
    const Icon icon{square(8)};
    const Variant bitmap = variantFromBitmap(square(12));
    const Variant text = variantFromFont(font(11));
    const Variant iconValue = variantFromIcon(icon);
    EXPECT_EQ(bitmap.type(), VariantType::Bitmap);
    EXPECT_EQ(text.type(), VariantType::Font);
    EXPECT_EQ(iconValue.type(), VariantType::Icon);

    const Variant bitmapCopy = bitmap;
    Variant fontCopy;
    fontCopy = text;
    const Variant iconCopy = iconValue;
    EXPECT_EQ(toBitmap(bitmapCopy).GetSize(), wxSize(12, 12));
    EXPECT_EQ(toFont(fontCopy).GetPointSize(), 11);
    EXPECT_EQ(toIcon(iconCopy).source(), icon.source());
}

TEST(WxVariantObjects, FontsCompareAsTheToolkitDoesOthersNever) {
    EXPECT_TRUE(variantFromFont(font(11)) == variantFromFont(font(11)));
    EXPECT_FALSE(variantFromFont(font(11)) == variantFromFont(font(12)));
    EXPECT_FALSE(variantFromFont(font(11)) == variantFromFont(font(11, wxFONTWEIGHT_BOLD)));

    const wxBitmap shared = square(4);
    const Variant bitmap = variantFromBitmap(shared);
    EXPECT_FALSE(bitmap == bitmap);
    EXPECT_FALSE(variantFromBitmap(shared) == variantFromBitmap(shared));
    const Variant icon = variantFromIcon(Icon(shared));
    EXPECT_FALSE(icon == icon);
    EXPECT_FALSE(bitmap == icon);
}

TEST(WxVariantObjects, OtherKindsGiveNeutralValues) {
    const Variant others[] = {Variant(),
                              Variant::null(),
                              Variant(42),
                              Variant(String("font")),
                              variantFromIcon(Icon(square(4))),
                              variantFromFont(font(9)),
                              variantFromBitmap(square(4))};
    for (const Variant& other : others) {
        SCOPED_TRACE(static_cast<int>(other.type()));
        if (other.type() != VariantType::Font) {
            EXPECT_FALSE(toFont(other).IsOk());
        }
        if (other.type() != VariantType::Bitmap) {
            EXPECT_FALSE(toBitmap(other).IsOk());
        }
        if (other.type() != VariantType::Icon) {
            const Icon icon = toIcon(other);
            EXPECT_TRUE(icon.empty());
            EXPECT_TRUE(icon.name().isEmpty());
        }
    }
}

TEST(WxVariantObjects, OutFormsWriteOnlyTheMatchingKind) {
    wxBitmap bitmap = square(3);
    EXPECT_FALSE(toBitmap(Variant(1), bitmap));
    EXPECT_EQ(bitmap.GetSize(), wxSize(3, 3));
    EXPECT_TRUE(toBitmap(variantFromBitmap(square(5)), bitmap));
    EXPECT_EQ(bitmap.GetSize(), wxSize(5, 5));

    Icon icon(std::make_shared<IconSourceFixed>(square(2)), "kept");
    EXPECT_FALSE(toIcon(variantFromBitmap(square(5)), icon));
    EXPECT_EQ(icon.name(), String("kept"));
    const Icon other(std::make_shared<IconSourceFixed>(square(2)), "other");
    EXPECT_TRUE(toIcon(variantFromIcon(other), icon));
    EXPECT_EQ(icon.name(), String("other"));
    EXPECT_EQ(icon.source(), other.source());
}

TEST(WxVariantObjects, HaveNoJsonForm) {
    for (const Variant& value : {variantFromBitmap(square(2)), variantFromFont(font(9)), variantFromIcon(Icon())}) {
        bool ok = true;
        EXPECT_TRUE(toJson(value, &ok).isEmpty());
        EXPECT_FALSE(ok);
    }
}

}  // namespace
}  // namespace vorn::gui::wx
