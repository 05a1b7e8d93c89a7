#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "draw/pixelbuffer.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bitmappixels.h"

namespace vorn::gui::wx {

namespace {

bool drawableSide(double side) {
    return side >= 1.0 && side <= draw::kMaxSide;
}

// The shortest text that reads back as the same double.
std::string numberText(double value) {
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return {text, end};
}

std::string colourText(const wxColour& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.Red(), colour.Green(), colour.Blue());
    return text;
}

}  // namespace

IconSourceSvg::IconSourceSvg(std::unique_ptr<SvgDocument> document, int baseSize)
    : document_(document ? std::move(document) : std::make_unique<SvgDocument>()), baseSize_(baseSize) {}

wxBitmap IconSourceSvg::render(wxSize size) const {
    if (!drawableSide(size.GetWidth()) || !drawableSide(size.GetHeight())) {
        return {};
    }
    draw::PixelBuffer pixels(size.GetWidth(), size.GetHeight());
    document_->render(pixels.view());
    return toBitmap(pixels.view());
}

wxBitmap IconSourceSvg::bitmap(unsigned percent) const {
    return last_.get(percent, [&] {
        const double scale = percent / 100.0;
        const SvgDocument::Rect box = document_->bounds();
        if (!(box.width > 0 && box.height > 0)) {
            return wxBitmap();
        }
        const bool resized = baseSize_ >= 0 && std::abs(box.width - baseSize_) > 1e-6;
        const double factor = resized ? baseSize_ / box.width * scale : scale;
        const double width = std::ceil(box.width * factor);
        const double height = std::ceil(box.height * factor);
        if (!drawableSide(width) || !drawableSide(height)) {
            return wxBitmap();
        }
        wxBitmap rendered = render(wxSize(static_cast<int>(width), static_cast<int>(height)));
        rendered.SetScaleFactor(scale);
        return rendered;
    });
}

wxBitmap IconSourceSvg::scaledInside(wxSize size) const {
    return render(size);
}

bool IconSourceSvg::equals(const IconSource& other) const {
    const auto* same = sameKind(*this, other);
    return same != nullptr && same->baseSize_ == baseSize_ && same->document_->text() == document_->text();
}

Icon makePathIconInBox(std::string_view pathData, double x, double y, double width, double height,
                       const wxColour& colour) {
    // Path data never holds markup; refusing it keeps the text one path.
    if (pathData.find_first_of("\"<>&") != std::string_view::npos) {
        throw Exception(String::fromUtf8("Invalid path data: " + std::string(pathData)));
    }
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + numberText(x) + ' ' +
                             numberText(y) + ' ' + numberText(width) + ' ' + numberText(height) + "\"><path fill=\"" +
                             colourText(colour) + "\" fill-opacity=\"" + numberText(colour.Alpha() / 255.0) +
                             "\" d=\"" + std::string(pathData) + "\"/></svg>";
    return Icon(std::make_shared<IconSourceSvg>(std::make_unique<SvgDocument>(text), -1), String());
}

Icon makePathIcon(std::string_view pathData, const wxColour& colour) {
    return makePathIconInBox(pathData, 0, 0, 16, 16, colour);
}

}  // namespace vorn::gui::wx
