#pragma once

#include <memory>
#include <string>

#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {

// The wrapped source with every colour inverted (alpha kept).
class IconSourceInverted : public IconSource {
public:
    IconSourceInverted(std::shared_ptr<IconSource> source, std::string name);

    wxBitmap bitmap(unsigned percent) const override;

private:
    std::shared_ptr<IconSource> source_;
    mutable LastRendering last_;
};

// The wrapped source as it is in the light theme; in the dark theme with its
// lightness inverted (hue and saturation kept), so dark glyphs turn light.
// Named like the wrapped source.
class IconSourceAutoTheme : public IconSource {
public:
    explicit IconSourceAutoTheme(std::shared_ptr<IconSource> source);

    wxBitmap bitmap(unsigned percent) const override;

private:
    std::shared_ptr<IconSource> source_;
    // Made on first use in the dark theme and kept.
    mutable LastRendering dark_;
};

}  // namespace vorn::gui::wx
