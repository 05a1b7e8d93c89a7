#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "vorn/base/vorn_stringcompare.h"
#include "vorn/gui/wx/core/vorn_gui_wx_app.h"

namespace vorn::gui::wx {

namespace {

// By wxSystemColour number.
constexpr std::array<const char16_t*, 31> systemColourNames{
    u"Scrollbar",
    u"Desktop",
    u"ActiveCaption",
    u"InactiveCaption",
    u"Menu",
    u"Window",
    u"WindowFrame",
    u"MenuText",
    u"WindowText",
    u"CaptionText",
    u"ActiveBorder",
    u"InactiveBorder",
    u"AppWorkspace",
    u"Highlight",
    u"HighlightText",
    u"ButtonFace",
    u"ButtonShadow",
    u"GrayText",
    u"ButtonText",
    u"InactiveCaptionText",
    u"ButtonHighlight",
    u"ControlDark",
    u"ControlLight",
    u"InfoText",
    u"InfoBackground",
    u"ListBox",
    u"HotLight",
    u"ActiveCaptionGradient",
    u"InactiveCaptionGradient",
    u"MenuHighlight",
    u"MenuBar",
};

struct NamedColour {
    const char16_t* name;
    std::uint32_t rgb;
};

constexpr NamedColour namedColours[]{
    {u"AliceBlue", 0xF0F8FF},
    {u"AntiqueWhite", 0xFAEBD7},
    {u"Aqua", 0x00FFFF},
    {u"Aquamarine", 0x7FFFD4},
    {u"Azure", 0xF0FFFF},
    {u"Beige", 0xF5F5DC},
    {u"Bisque", 0xFFE4C4},
    {u"Black", 0x000000},
    {u"BlanchedAlmond", 0xFFEBCD},
    {u"Blue", 0x0000FF},
    {u"BlueViolet", 0x8A2BE2},
    {u"Brown", 0xA52A2A},
    {u"Burlywood", 0xDEB887},
    {u"CadetBlue", 0x5F9EA0},
    {u"Chartreuse", 0x7FFF00},
    {u"Chocolate", 0xD2691E},
    {u"Coral", 0xFF7F50},
    {u"CornflowerBlue", 0x6495ED},
    {u"Cornsilk", 0xFFF8DC},
    {u"Crimson", 0xDC143C},
    {u"Cyan", 0x00FFFF},
    {u"DarkBlue", 0x00008B},
    {u"DarkCyan", 0x008B8B},
    {u"DarkGoldenRod", 0xB8860B},
    {u"DarkGray", 0xA9A9A9},
    {u"DarkGreen", 0x006400},
    {u"DarkKhaki", 0xBDB76B},
    {u"DarkMagenta", 0x8B008B},
    {u"DarkOliveGreen", 0x556B2F},
    {u"DarkOrange", 0xFF8C00},
    {u"DarkOrchid", 0x9932CC},
    {u"DarkRed", 0x8B0000},
    {u"DarkSalmon", 0xE9967A},
    {u"DarkSeaGreen", 0x8FBC8B},
    {u"DarkSlateBlue", 0x483D8B},
    {u"DarkSlateGray", 0x2F4F4F},
    {u"DarkTurquoise", 0x00CED1},
    {u"DarkViolet", 0x9400D3},
    {u"DeepPink", 0xFF1493},
    {u"DeepSkyBlue", 0x00BFFF},
    {u"DimGray", 0x696969},
    {u"DodgerBlue", 0x1E90FF},
    {u"FireBrick", 0xB22222},
    {u"FloralWhite", 0xFFFAF0},
    {u"ForestGreen", 0x228B22},
    {u"Fuchsia", 0xFF00FF},
    {u"Gainsboro", 0xDCDCDC},
    {u"Charcoal", 0x2C3B3E},
    {u"CharcoalDark", 0x161D1F},
    {u"CharcoalMediumLight", 0x4A6368},
    {u"CharcoalLight", 0x618289},
    {u"GoldenYellow", 0xFDB813},
    {u"GhostWhite", 0xF8F8FF},
    {u"Gold", 0xFFD700},
    {u"GoldenRod", 0xDAA520},
    {u"Gray", 0x808080},
    {u"Green", 0x008000},
    {u"GreenYellow", 0xADFF2F},
    {u"HoneyDew", 0xF0FFF0},
    {u"HotPink", 0xFF69B4},
    {u"IndianRed", 0xCD5C5C},
    {u"Indigo", 0x4B0082},
    {u"Ivory", 0xFFFFF0},
    {u"Khaki", 0xF0E68C},
    {u"Lavender", 0xE6E6FA},
    {u"LavenderBlush", 0xFFF0F5},
    {u"Lawngreen", 0x7CFC00},
    {u"LemonChiffon", 0xFFFACD},
    {u"LightBlue", 0xADD8E6},
    {u"LightCoral", 0xF08080},
    {u"LightCyan", 0xE0FFFF},
    {u"LightGoldenRodYellow", 0xFAFAD2},
    {u"LightGreen", 0x90EE90},
    {u"LightGray", 0xD3D3D3},
    {u"LightPink", 0xFFB6C1},
    {u"LightSalmon", 0xFFA07A},
    {u"LightSeaGreen", 0x20B2AA},
    {u"LightSkyBlue", 0x87CEFA},
    {u"LightSlateGray", 0x778899},
    {u"LightSteelBlue", 0xB0C4DE},
    {u"LightYellow", 0xFFFFE0},
    {u"Lime", 0x00FF00},
    {u"LimeGreen", 0x32CD32},
    {u"Linen", 0xFAF0E6},
    {u"Magenta", 0xFF00FF},
    {u"Maroon", 0x800000},
    {u"MediumAquamarine", 0x66CDAA},
    {u"MediumBlue", 0x0000CD},
    {u"MediumOrchid", 0xBA55D3},
    {u"MediumPurple", 0x9370DB},
    {u"MediumSeaGreen", 0x3CB371},
    {u"MediumSlateBlue", 0x7B68EE},
    {u"MediumSpringGreen", 0x00FA9A},
    {u"MediumTurquoise", 0x48D1CC},
    {u"MediumVioletRed", 0xC71585},
    {u"MidnightBlue", 0x191970},
    {u"MintCream", 0xF5FFFA},
    {u"MistyRose", 0xFFE4E1},
    {u"Moccasin", 0xFFE4B5},
    {u"NavajoWhite", 0xFFDEAD},
    {u"Navy", 0x000080},
    {u"Navyblue", 0x9FAFDF},
    {u"OldLace", 0xFDF5E6},
    {u"Olive", 0x808000},
    {u"OliveDrab", 0x6B8E23},
    {u"Orange", 0xFFA500},
    {u"OrangeRed", 0xFF4500},
    {u"Orchid", 0xDA70D6},
    {u"PaleGoldenRod", 0xEEE8AA},
    {u"PaleGreen", 0x98FB98},
    {u"PaleTurquoise", 0xAFEEEE},
    {u"PaleVioletRed", 0xDB7093},
    {u"PapayaWhip", 0xFFEFD5},
    {u"PeachPuff", 0xFFDAB9},
    {u"Peru", 0xCD853F},
    {u"Pink", 0xFFC0CB},
    {u"Plum", 0xDDA0DD},
    {u"PowderBlue", 0xB0E0E6},
    {u"Purple", 0x800080},
    {u"Red", 0xFF0000},
    {u"RosyBrown", 0xBC8F8F},
    {u"RoyalBlue", 0x4169E1},
    {u"SaddleBrown", 0x8B4513},
    {u"Salmon", 0xFA8072},
    {u"SandyBrown", 0xF4A460},
    {u"SeaGreen", 0x2E8B57},
    {u"SeaShell", 0xFFF5EE},
    {u"Sienna", 0xA0522D},
    {u"Silver", 0xC0C0C0},
    {u"SkyBlue", 0x87CEEB},
    {u"SlateBlue", 0x6A5ACD},
    {u"SlateGray", 0x708090},
    {u"Snow", 0xFFFAFA},
    {u"SpringGreen", 0x00FF7F},
    {u"SteelBlue", 0x4682B4},
    {u"Tan", 0xD2B48C},
    {u"Teal", 0x008080},
    {u"Thistle", 0xD8BFD8},
    {u"Tomato", 0xFF6347},
    {u"Turquoise", 0x40E0D0},
    {u"Violet", 0xEE82EE},
    {u"Wheat", 0xF5DEB3},
    {u"White", 0xFFFFFF},
    {u"WhiteSmoke", 0xF5F5F5},
    {u"Yellow", 0xFFFF00},
    {u"YellowGreen", 0x9ACD32},
};

// The brand colours' names before they lost their prefix.
struct RenamedColour {
    const char16_t* oldName;
    const char16_t* name;
};

constexpr RenamedColour renamedColours[]{
    {u"VornCharcoal", u"Charcoal"},
    {u"VornCharcoalDark", u"CharcoalDark"},
    {u"VornCharcoalMediumLight", u"CharcoalMediumLight"},
    {u"VornCharcoalLight", u"CharcoalLight"},
    {u"VornYellow", u"GoldenYellow"},
};

constexpr Colour opaqueColour(std::uint32_t rgb) {
    return {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
            static_cast<unsigned char>(rgb), 255};
}

template <class Container>
auto& at(Container& sources, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sources.size()) {
        throw std::out_of_range("colour source index out of range");
    }
    return sources[static_cast<std::size_t>(index)];
}

}  // namespace

String ColourGroup::qualifiedName(const IColourSource& source) const {
    return name_ + "/" + source.name();
}

int ColourGroup::indexOfColour(const Colour& colour) const {
    for (int i = 0; i < size(); ++i) {
        if (currentColour(*source(i)) == colour) {
            return i;
        }
    }
    return -1;
}

int ColourGroup::indexOfName(const String& name) const {
    for (int i = 0; i < size(); ++i) {
        if (compareNoCase(source(i)->name(), name) == 0) {
            return i;
        }
    }
    if (name.startsWith("Vorn")) {
        for (const RenamedColour& renamed : renamedColours) {
            if (name == String(renamed.oldName)) {
                return indexOfName(String(renamed.name));
            }
        }
    }
    return -1;
}

IColourSource* ColourGroup::findSource(const String& name) const {
    const int index = indexOfName(name);
    return index >= 0 ? source(index) : nullptr;
}

ColourGroupSystem& ColourGroupSystem::instance() {
    static ColourGroupSystem group;
    return group;
}

ColourGroupSystem::ColourGroupSystem() : ColourGroup("System") {
    for (std::size_t index = 0; index < systemColourNames.size(); ++index) {
        sources_.emplace_back(static_cast<int>(index), systemColourNames[index]);
    }
    // The connection dies with the group.
    App::systemColoursChanged().connect(this, &ColourGroupSystem::onSystemColoursChanged);
}

ColourSourceSystem& ColourGroupSystem::systemSource(int index) const {
    return at(sources_, index);
}

void ColourGroupSystem::onSystemColoursChanged() {
    for (ColourSourceSystem& source : sources_) {
        source.announceChange();
    }
}

ColourGroupStatic& ColourGroupStatic::instance() {
    static ColourGroupStatic group;
    return group;
}

ColourGroupStatic::ColourGroupStatic() : ColourGroup("Named") {
    for (const NamedColour& named : namedColours) {
        sources_.emplace_back(named.name, opaqueColour(named.rgb));
    }
}

IColourSource* ColourGroupStatic::source(int index) const {
    return &at(sources_, index);
}

ColourGroupCustomBase::~ColourGroupCustomBase() {
    // In the order they were added.
    for (auto& source : sources_) {
        source.reset();
    }
}

void ColourGroupCustomBase::add(std::unique_ptr<IColourSource> source) {
    if (!source) {
        throw std::invalid_argument("a colour group cannot hold a null source");
    }
    sources_.push_back(std::move(source));
}

IColourSource* ColourGroupCustomBase::source(int index) const {
    return at(sources_, index).get();
}

ColourGroupPreferences& ColourGroupPreferences::instance() {
    static ColourGroupPreferences group;
    return group;
}

namespace {

using GroupInstance = ColourGroup& (*)();

constexpr GroupInstance registryGroups[]{
    []() -> ColourGroup& { return ColourGroupSystem::instance(); },
    []() -> ColourGroup& { return ColourGroupStatic::instance(); },
    []() -> ColourGroup& { return ColourGroupPreferences::instance(); },
};

}  // namespace

int ColourGroupRegistry::count() {
    return static_cast<int>(std::size(registryGroups));
}

ColourGroup& ColourGroupRegistry::group(int index) {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("colour group index out of range");
    }
    return registryGroups[index]();
}

int ColourGroupRegistry::indexOfGroup(const String& name) {
    for (int i = 0; i < count(); ++i) {
        if (compareNoCase(group(i).name(), name) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace vorn::gui::wx
