#pragma once

#include <wx/colour.h>

#include <memory>
#include <string>
#include <string_view>

#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"
#include "vorn/gui/wx/drawing/vorn_svgdocument.h"

namespace vorn::gui::wx {

// An SVG drawing rendered afresh for every scale, so it is sharp at all of them.
class IconSourceSvg : public IconSource {
public:
    // baseSize: the width in pixels the drawing has at 100 %; negative takes
    // the width of the document's bounds.
    IconSourceSvg(std::unique_ptr<SvgDocument> document, int baseSize);

    const SvgDocument& document() const { return *document_; }
    int baseSize() const { return baseSize_; }

    // Transparent where nothing is drawn; null for a document without extent.
    wxBitmap bitmap(unsigned percent) const override;
    // The drawing scaled to fit the size and centred in it, the rest
    // transparent; scale factor 1.
    wxBitmap scaledInside(wxSize size) const override;
    // Same base size and the same source text.
    bool equals(const IconSource& other) const override;

private:
    wxBitmap render(wxSize size) const;

    std::unique_ptr<SvgDocument> document_;
    int baseSize_;
    mutable LastRendering last_;
};

// An icon of one filled path (the syntax of a path's "d") in a drawing whose
// box is (x, y, width, height). The icon keeps an SVG text of its own, so it
// is written and compared like any SVG icon. Malformed path data throws
// Exception.
Icon makePathIconInBox(std::string_view pathData, double x, double y, double width, double height,
                       const wxColour& colour);
// The same in the box (0, 0, 16, 16).
Icon makePathIcon(std::string_view pathData, const wxColour& colour);

}  // namespace vorn::gui::wx
