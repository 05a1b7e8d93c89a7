#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <optional>

#include "testsupport/capturelog.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"
#include "vorn_gui_wx_testresources.h"

namespace vorn::gui::wx {
namespace {

class WxFindPng : public testing::ResourceLookupTest {};

std::size_t missesLogged(const testsupport::CaptureLog& log) {
    return log.matching("FindPng: Resource not found: ").size();
}

unsigned char redAt(const Icon& icon) {
    return icon.bitmap(100).ConvertToImage().GetRed(0, 0);
}

TEST_F(WxFindPng, FallsBackToThePlainNameAndUsesTheLabel) {
    const struct {
        const char* asked;
        const char* foundUnder;
        unsigned char red;
    } cases[] = {{"square.png", "square.png", 255}, {"flag.png", "__flag.png", 200}};
    for (const auto& c : cases) {
        const Icon icon = iconFromPngResource(c.asked, "Label");
        ASSERT_FALSE(icon.empty()) << c.asked;
        EXPECT_EQ(icon.name(), String("Label"));
        ASSERT_NE(dynamic_cast<const IconSourcePngResource*>(icon.source().get()), nullptr);
        EXPECT_EQ(icon.source()->name(), c.foundUnder);
        EXPECT_EQ(redAt(icon), c.red) << c.asked;
    }
    EXPECT_EQ(iconFromPngResource("square.png").name(), String("square.png"));
    EXPECT_TRUE(iconFromPngResource("none.png", "Label").empty());
}

TEST_F(WxFindPng, RendersTheVariantOfTheScale) {
    const Icon icon = FindPng("square.png");
    const struct {
        unsigned percent;
        unsigned char red;
        unsigned char green;
        int side;
    } cases[] = {{100, 255, 0, 16}, {150, 0, 255, 24}, {125, 0, 255, 20}, {300, 0, 0, 48}};
    for (const auto& c : cases) {
        const wxImage image = icon.bitmap(c.percent).ConvertToImage();
        EXPECT_EQ(image.GetSize(), wxSize(c.side, c.side)) << c.percent;
        EXPECT_EQ(image.GetRed(0, 0), c.red) << c.percent;
        EXPECT_EQ(image.GetGreen(0, 0), c.green) << c.percent;
    }
}

TEST_F(WxFindPng, AnUnreadableImageDrawsNothing) {
    const Icon icon = FindPng("broken.png");
    ASSERT_FALSE(icon.empty());
    EXPECT_FALSE(icon.bitmap(100).IsOk());
    EXPECT_EQ(icon.size(), wxSize(0, 0));
}

TEST_F(WxFindPng, AMissLogsOneWarning) {
    EXPECT_TRUE(FindPng("none.png").empty());
    const auto lines = log_.matching("FindPng: Resource not found: none.png");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_FALSE(FindPng("square.png").empty());
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(WxFindPng, FallsSilentAfterTheLimit) {
    for (unsigned i = 0; i < ResourceMissLog::limit - 1; ++i) {
        FindPng("none.png");
    }
    EXPECT_EQ(missesLogged(log_), ResourceMissLog::limit - 1);
    FindPng("last.png");
    FindPng("beyond.png");
    EXPECT_EQ(missesLogged(log_), ResourceMissLog::limit);
    EXPECT_EQ(log_.matching("last.png").size(), 1u);
    EXPECT_TRUE(log_.matching("beyond.png").empty());
}

TEST_F(WxFindPng, CountsNothingWithoutALog) {
    std::optional<testsupport::CaptureLog> none;
    logging::Logger::install(nullptr);
    for (unsigned i = 0; i < ResourceMissLog::limit; ++i) {
        FindPng("none.png");
    }
    none.emplace();
    FindPng("seen.png");
    EXPECT_EQ(none->matching("seen.png").size(), 1u);
}

enum class Kind { Empty, Png, AutoTheme, Inverted };

Kind kindOf(const Icon& icon) {
    if (icon.empty()) {
        return Kind::Empty;
    }
    if (dynamic_cast<const IconSourceAutoTheme*>(icon.source().get()) != nullptr) {
        return Kind::AutoTheme;
    }
    if (dynamic_cast<const IconSourceInverted*>(icon.source().get()) != nullptr) {
        return Kind::Inverted;
    }
    return Kind::Png;
}

struct ThemedCase {
    bool dark;
    bool inverted;
    const char* name;
    Kind kind;
    const char* sourceName;
    unsigned char red;
};

TEST_F(WxFindPng, ThemedLookups) {
    const ThemedCase cases[] = {
        {false, false, "moon.png", Kind::Png, "moon.png", 40},
        {true, false, "moon.png", Kind::Png, "dark-moon.png", 220},
        {true, false, "glyph.png", Kind::AutoTheme, "glyph.png", 255},    // black, lightness inverted
        {true, false, "square.png", Kind::AutoTheme, "square.png", 255},  // pure red keeps its lightness
        {true, false, "flag.png", Kind::Png, "__flag.png", 200},          // "__" images stay as they are
        {true, false, "none.png", Kind::Empty, "", 0},
        {false, true, "glyph.png", Kind::Png, "glyph.png", 0},
        {true, true, "moon.png", Kind::Png, "dark-moon.png", 220},
        {true, true, "glyph.png", Kind::Inverted, "dark-glyph.png", 255},
        {true, true, "square.png", Kind::Inverted, "dark-square.png", 0},  // red inverted is cyan
        {true, true, "none.png", Kind::Empty, "", 0},
    };
    for (const ThemedCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << (c.dark ? " dark" : " light") << (c.inverted ? " inverted" : ""));
        App::setDarkTheme(c.dark);
        const Icon icon = c.inverted ? loadInvertedThemedPng(c.name) : loadThemedPng(c.name);
        ASSERT_EQ(kindOf(icon), c.kind);
        if (c.kind == Kind::Empty) {
            continue;
        }
        EXPECT_EQ(icon.name(), String(c.name));
        EXPECT_EQ(icon.source()->name(), c.sourceName);
        EXPECT_EQ(redAt(icon), c.red);
    }
}

TEST_F(WxFindPng, AutoThemeFollowsTheThemeWhenDrawn) {
    App::setDarkTheme(true);
    const Icon icon = loadThemedPng("glyph.png");
    ASSERT_EQ(kindOf(icon), Kind::AutoTheme);
    App::setDarkTheme(false);
    EXPECT_EQ(redAt(icon), 0);
}

TEST(WxIconRecolour, WrappersOfNothingAreEmpty) {
    const IconSourceAutoTheme autoTheme(nullptr);
    EXPECT_TRUE(autoTheme.name().empty());
    EXPECT_FALSE(autoTheme.bitmap(100).IsOk());
    EXPECT_FALSE(IconSourceInverted(nullptr).bitmap(100).IsOk());
}

}  // namespace
}  // namespace vorn::gui::wx
