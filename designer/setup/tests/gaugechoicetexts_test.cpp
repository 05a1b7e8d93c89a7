#include "designer/setup/gaugechoicetexts.h"

#include "vorn/base/vorn_tr.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestal {

namespace {

template <class E>
std::vector<vorn::String> textsInOrder() {
    std::vector<vorn::String> texts;
    for (const auto& entry : vorn::EnumNameTable<E>::instance().entries()) {
        texts.push_back(entry.first);
    }
    return texts;
}

std::vector<vorn::String> texts(std::initializer_list<const char*> list) {
    std::vector<vorn::String> result;
    for (const char* text : list) {
        result.emplace_back(text);
    }
    return result;
}

vorn::String shout(const vorn::String& text, void*) {
    return text + vorn::String("!");
}

}  // namespace

TEST(GaugeChoiceTexts, TablesListTheirTextsInValueOrder) {
    EXPECT_EQ(textsInOrder<Direction>(), texts({"Right", "Left", "Up", "Down"}));
    EXPECT_EQ(textsInOrder<GaugeDirection>(),
              texts({"Right", "Left", "Up", "Down", "Flip X", "Flip Y", "Rotate CW", "Rotate CCW", "Rotate 180"}));
    EXPECT_EQ(textsInOrder<GaugeJustify>(), texts({"Left", "Centre", "Right"}));
    EXPECT_EQ(textsInOrder<TextGaugeMode>(), texts({"Normal", "Limit", "Logic", "Direct"}));
}

TEST(GaugeChoiceTexts, LookupsBothWaysAndUnknownValues) {
    const auto& table = vorn::EnumNameTable<GaugeDirection>::instance();
    EXPECT_EQ(table.nameOf(GaugeDirection::RotateCCW), vorn::String("Rotate CCW"));
    GaugeDirection value{};
    EXPECT_TRUE(table.valueOf(vorn::String("Flip Y"), value));
    EXPECT_EQ(value, GaugeDirection::FlipY);
    EXPECT_EQ(table.nameOf(static_cast<GaugeDirection>(9)), vorn::String());
    EXPECT_EQ(vorn::EnumNameTable<Direction>::instance().nameOf(static_cast<Direction>(4)), vorn::String());
}

TEST(GaugeChoiceTexts, TextsAreNotTranslated) {
    vorn::setTranslationHook(&shout, nullptr);
    EXPECT_EQ(vorn::EnumNameTable<GaugeJustify>::instance().nameOf(GaugeJustify::Centre), vorn::String("Centre"));
    vorn::setTranslationHook(nullptr, nullptr);
}

}  // namespace kestal
