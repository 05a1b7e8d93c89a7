#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <typeinfo>

#include "testsupport/capturelog.h"
#include "vorn/crypto/vorn_base64.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourceico.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/drawing/vorn_icoreader.h"
#include "vorn/xml/vorn_archivexmldoc.h"
#include "vorn_gui_wx_testresources.h"

namespace vorn::gui::wx {
namespace {

constexpr std::uint32_t save = Archive::FlagText;
constexpr std::uint32_t load = Archive::FlagText | Archive::FlagLoading;

// The button text colour resource icons are drawn in.
const wxColour resourceColour(10, 20, 30);

std::string written(Icon icon) {
    ArchiveXmlDoc out(save);
    out.setLayout(false, ' ', 0);
    {
        const ArchiveXmlScope scope(out, "icon");
        icon.serialize(out, resourceColour);
    }
    return toUtf8(out.toString());
}

Icon readBack(const std::string& xml) {
    ArchiveXmlDoc in(load);
    in.fromString(String::fromUtf8(xml));
    Icon icon;
    const ArchiveXmlScope scope(in, "icon");
    EXPECT_TRUE(scope.entered());
    icon.serialize(in, resourceColour);
    return icon;
}

std::vector<std::uint8_t> icoFixture() {
    std::ifstream in(std::string(VORN_TEST_DATA) + "/../../drawing/data/ico/sizes.ico", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

wxBitmap square(int side, const wxColour& colour) {
    wxImage image(side, side);
    image.SetRGB(wxRect(0, 0, side, side), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    return wxBitmap(image, 32);
}

std::shared_ptr<IconSource> resource(const char* name) {
    return std::make_shared<IconSourcePngResource>(name, imageResources());
}

std::filesystem::path pictureFile() {
    ensureImageHandlers();
    const auto path = std::filesystem::temp_directory_path() / "icon-xml.png";
    square(6, *wxBLUE).ConvertToImage().SaveFile(path.string(), wxBITMAP_TYPE_PNG);
    return path;
}

class WxIconXml : public testing::ResourceLookupTest {};

struct RoundTrip {
    const char* name;
    std::function<Icon()> make;
    // What the written element holds (a part of its text).
    std::string writes;
    // The source kind read back, and whether it equals the written one.
    const std::type_info& readKind;
    bool equal;
};

TEST_F(WxIconXml, EveryFormReadsBackAsItWasWritten) {
    const std::string path = pictureFile().string();
    const RoundTrip cases[] = {
        {"resource", [] { return FindPng("square.png"); }, "name=\"square.png\"", typeid(IconSourcePngResource), true},
        {"dark resource", [] { return Icon(resource("dark-moon.png"), "moon.png"); }, "name=\"moon.png\"",
         typeid(IconSourcePngResource), false},
        {"theme-following resource",
         [] { return Icon(std::make_shared<IconSourceAutoTheme>(resource("glyph.png")), ""); },
         "<autotheme><source name=\"glyph.png\"", typeid(IconSourceAutoTheme), true},
        {"colourized resource",
         [] { return Icon(std::make_shared<IconSourceColourized>(resource("glyph.png"), *wxRED), ""); },
         "<colourized colour=\"#FF0000\"><source name=\"glyph.png\"", typeid(IconSourceColourized), true},
        {"icon file", [] { return Icon(std::make_shared<IconSourceIco>(icoFixture(), 24), ""); },
         "base_size=\"24\"><ico>" +
             base64Encode(reinterpret_cast<const char*>(icoFixture().data()), icoFixture().size()),
         typeid(IconSourceIco), true},
        {"svg",
         [] {
             return Icon(
                 std::make_shared<IconSourceSvg>(
                     std::make_unique<SvgDocument>(R"(<svg viewBox="0 0 8 8"><rect width="4" height="4"/></svg>)"), 24),
                 "");
         },
         "base_size=\"24\"><svg>", typeid(IconSourceSvg), true},
        {"path icon", [] { return makePathIcon("M4 4h8v8h-8z", *wxRED); }, "base_size=\"-1\"><svg>",
         typeid(IconSourceSvg), true},
        {"picture", [] { return Icon(square(5, *wxGREEN)); }, "<data>iVBOR", typeid(IconSourceScaled), true},
        {"picture file",
         [&] {
             Icon icon;
             icon.loadFile(String::fromUtf8(path));
             return icon;
         },
         "src=\"" + path + "\"", typeid(IconSourceScaled), true},
    };
    for (const RoundTrip& test : cases) {
        SCOPED_TRACE(test.name);
        const Icon icon = test.make();
        ASSERT_FALSE(icon.empty());
        const std::string xml = written(icon);
        EXPECT_NE(xml.find(test.writes), std::string::npos) << xml;
        const Icon back = readBack(xml);
        ASSERT_FALSE(back.empty());
        const IconSource& source = *back.source();
        EXPECT_EQ(typeid(source), test.readKind);
        EXPECT_EQ(back.source()->equals(*icon.source()), test.equal);
    }
    EXPECT_TRUE(log_.matching("cannot find").empty());
}

TEST_F(WxIconXml, ResourceNamesAreLookedUpForTheTheme) {
    const struct {
        const char* xml;
        bool dark;
        const char* sourceName;
    } cases[] = {
        {"<icon name=\"square_png\"/>", false, "square.png"},
        {"<icon name=\"dark-moon.png\"/>", false, "moon.png"},
        {"<icon name=\"moon.png\"/>", true, "dark-moon.png"},
        // A file's bytes win over a name.
        {"<icon name=\"square.png\"><ico>AAABAAAA</ico></icon>", false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.xml);
        App::setDarkTheme(test.dark);
        const Icon icon = readBack(test.xml);
        ASSERT_FALSE(icon.empty());
        EXPECT_EQ(icon.source()->name(), test.sourceName);
    }
}

TEST_F(WxIconXml, ColourizingAResourceInItsOwnColourIsDropped) {
    const wxColour colours[] = {resourceColour, wxColour(1, 2, 3)};
    for (const wxColour& colour : colours) {
        const Icon icon(std::make_shared<IconSourceColourized>(resource("glyph.png"), colour), "");
        const Icon back = readBack(written(icon));
        const bool dropped = colour == resourceColour;
        EXPECT_EQ(dynamic_cast<const IconSourceResource*>(back.source().get()) != nullptr, dropped);
        EXPECT_EQ(back.source()->name(), dropped ? "glyph.png" : "");
    }
    // A colourized icon of the same colour is kept as it is, not wrapped again.
    const Icon twice = readBack(
        "<icon><colourized colour=\"#0000FF\"><source><colourized colour=\"#0000FF\"><source name=\"glyph.png\"/>"
        "</colourized></source></colourized></icon>");
    const auto* outer = dynamic_cast<const IconSourceColourized*>(twice.source().get());
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(dynamic_cast<const IconSourcePngResource*>(outer->source().get()), nullptr);
}

TEST_F(WxIconXml, MissingResourceIsLoggedAndLeavesNoIcon) {
    const Icon icon = readBack("<icon name=\"nowhere.png\"/>");
    EXPECT_TRUE(icon.empty());
    EXPECT_EQ(log_.matching("Icon::serialize cannot find resource nowhere.png").size(), 1u);
}

TEST_F(WxIconXml, EmptyAndBrokenForms) {
    EXPECT_TRUE(readBack("<icon src=\"\"/>").empty());
    EXPECT_TRUE(readBack("<icon><data></data></icon>").empty());
    EXPECT_TRUE(readBack("<icon><data>AAAA</data></icon>").empty());
    EXPECT_TRUE(readBack(written(Icon())).empty());
    EXPECT_THROW(readBack("<icon><ico>AAACAAAA</ico></icon>"), IcoFormatError);
    EXPECT_THROW(readBack("<icon><ico>@@@@</ico></icon>"), Exception);
    EXPECT_THROW(readBack("<icon><svg>&lt;svg&gt;&lt;path d=\"M4 4 Q\"/&gt;&lt;/svg&gt;</svg></icon>"), Exception);
}

TEST_F(WxIconXml, PathIconReadsBackWithItsPixels) {
    const Icon icon = makePathIcon("M4 4h8v8h-8z", wxColour(0, 128, 255, 200));
    const Icon back = readBack(written(icon));
    const wxImage original = icon.bitmap(150).ConvertToImage();
    const wxImage read = back.bitmap(150).ConvertToImage();
    ASSERT_EQ(read.GetSize(), wxSize(24, 24));
    EXPECT_TRUE(std::equal(read.GetData(), read.GetData() + 24 * 24 * 3, original.GetData()));
    EXPECT_TRUE(std::equal(read.GetAlpha(), read.GetAlpha() + 24 * 24, original.GetAlpha()));
    EXPECT_EQ(read.GetAlpha(12, 12), 200);

    // Next to a name the drawing counts, and the name is dropped.
    std::string xml = written(icon);
    xml.insert(xml.find("<icon") + 5, " name=\"square.png\"");
    const Icon named = readBack(xml);
    EXPECT_TRUE(named.name().isEmpty());
    const IconSource& source = *named.source();
    EXPECT_EQ(typeid(source), typeid(IconSourceSvg));
}

}  // namespace
}  // namespace vorn::gui::wx
