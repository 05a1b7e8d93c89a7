#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"

#include <wx/image.h>

#include "vorn/gui/wx/core/vorn_gui_wx_app.h"
#include "vorn/gui/wx/core/vorn_gui_wx_colours.h"

namespace vorn::gui::wx {

namespace {

using ColourMap = wxColour (*)(const wxColour&);

wxBitmap recolour(const wxBitmap& bitmap, ColourMap map) {
    if (!bitmap.IsOk()) {
        return bitmap;
    }
    wxImage image = bitmap.ConvertToImage();
    unsigned char* rgb = image.GetData();
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3) {
        const wxColour mapped = map(wxColour(rgb[0], rgb[1], rgb[2]));
        rgb[0] = mapped.Red();
        rgb[1] = mapped.Green();
        rgb[2] = mapped.Blue();
    }
    return wxBitmap(image);
}

wxColour invertColour(const wxColour& colour) {
    return wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue());
}

std::string nameOf(const std::shared_ptr<IconSource>& source) {
    return source ? source->name() : std::string();
}

}  // namespace

IconSourceInverted::IconSourceInverted(std::shared_ptr<IconSource> source, std::string name)
    : IconSource(std::move(name)), source_(std::move(source)) {}

wxBitmap IconSourceInverted::bitmap(unsigned percent) const {
    return last_.get(percent, [&] { return source_ ? recolour(source_->bitmap(percent), invertColour) : wxBitmap(); });
}

IconSourceAutoTheme::IconSourceAutoTheme(std::shared_ptr<IconSource> source)
    : IconSource(nameOf(source)), source_(std::move(source)) {}

wxBitmap IconSourceAutoTheme::bitmap(unsigned percent) const {
    if (!source_) {
        return {};
    }
    if (!App::isDarkTheme()) {
        return source_->bitmap(percent);
    }
    return dark_.get(percent, [&] { return recolour(source_->bitmap(percent), invertLightness); });
}

}  // namespace vorn::gui::wx
