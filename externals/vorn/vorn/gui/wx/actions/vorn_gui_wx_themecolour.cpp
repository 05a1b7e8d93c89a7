#include "vorn/gui/wx/actions/vorn_gui_wx_themecolour.h"

#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <iterator>

namespace vorn::gui::wx {

namespace {

struct SystemColourOf {
    ThemeColour colour;
    wxSystemColour system;
};

constexpr SystemColourOf systemColours[]{
    {ThemeColour::Highlight, wxSYS_COLOUR_HIGHLIGHT},
    {ThemeColour::ToolGlyph, wxSYS_COLOUR_BTNTEXT},
};

}  // namespace

wxColour themeColour(ThemeColour colour) {
    const auto* entry = std::find_if(std::begin(systemColours), std::end(systemColours),
                                     [colour](const SystemColourOf& candidate) { return candidate.colour == colour; });
    return wxSystemSettings::GetColour(entry->system);
}

IconSourceThemeColour::IconSourceThemeColour(std::shared_ptr<IconSource> source, ThemeColour colour)
    : IconSource(source ? source->name() : std::string()), source_(std::move(source)), colour_(colour) {}

wxBitmap IconSourceThemeColour::bitmap(unsigned percent) const {
    const wxBitmap glyph = source_ ? source_->bitmap(percent) : wxBitmap();
    if (!glyph.IsOk()) {
        return glyph;
    }
    wxImage image = glyph.ConvertToImage();
    // A mask becomes the opacity it stands for.
    if (!image.HasAlpha()) {
        image.InitAlpha();
    }
    const wxColour colour = themeColour(colour_);
    unsigned char* rgb = image.GetData();
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3) {
        rgb[0] = colour.Red();
        rgb[1] = colour.Green();
        rgb[2] = colour.Blue();
    }
    return wxBitmap(image);
}

Icon recolouredIcon(const Icon& icon, ThemeColour colour) {
    if (icon.empty()) {
        return icon;
    }
    return Icon(std::make_shared<IconSourceThemeColour>(icon.source(), colour), icon.name());
}

}  // namespace vorn::gui::wx
