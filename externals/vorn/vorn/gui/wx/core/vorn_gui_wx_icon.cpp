#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "vorn/base/vorn_colourrgba.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/crypto/vorn_base64.h"
#include "vorn/gui/wx/core/vorn_gui_wx_findpng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourceico.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcepng.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcerecolour.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsourcesvg.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn::gui::wx {

namespace {

constexpr std::array<unsigned, 6> bundleScales{100, 125, 150, 200, 300, 400};
const std::string darkPrefix = "dark-";

std::string withoutDarkPrefix(std::string name) {
    if (name.starts_with(darkPrefix)) {
        name.erase(0, darkPrefix.size());
    }
    return name;
}

Colour colourOf(const wxColour& colour) {
    return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

std::string pngBytes(const wxBitmap& bitmap) {
    ensureImageHandlers();
    wxMemoryOutputStream stream;
    if (!bitmap.IsOk() || !bitmap.ConvertToImage().SaveFile(stream, wxBITMAP_TYPE_PNG)) {
        return {};
    }
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> decodedBase64(const String& text) {
    std::vector<std::uint8_t> bytes;
    base64Decode(text, bytes);
    return bytes;
}

// Runs body inside the child element name; false when loading and it is missing.
template <class Body>
bool inElement(ArchiveXmlDoc& archive, const char* name, Body body) {
    const ArchiveXmlScope scope(archive, name);
    if (scope) {
        body();
    }
    return scope.entered();
}

// The wrapped icon in the child "source", written without a name.
void writeSource(ArchiveXmlDoc& archive, const std::shared_ptr<IconSource>& source, const wxColour& resourceColour) {
    inElement(archive, "source", [&] { Icon(source, String()).serialize(archive, resourceColour); });
}

Icon readSource(ArchiveXmlDoc& archive, const wxColour& resourceColour) {
    Icon inner;
    inElement(archive, "source", [&] { inner.serialize(archive, resourceColour); });
    return inner;
}

// Resource icons are drawn in the resource colour already, so that colour
// adds nothing to them.
std::shared_ptr<IconSource> colourizedSource(const std::shared_ptr<IconSource>& inner, const Colour& colour,
                                             const wxColour& resourceColour) {
    if (const auto* colourized = dynamic_cast<const IconSourceColourized*>(inner.get());
        colourized != nullptr && colourOf(colourized->colour()) == colour) {
        return inner;
    }
    const bool resourceColoured = colour == colourOf(resourceColour);
    if (resourceColoured && dynamic_cast<const IconSourceResource*>(inner.get()) != nullptr) {
        return inner;
    }
    if (resourceColoured && dynamic_cast<const IconSourcePngResource*>(inner.get()) != nullptr) {
        auto named = std::make_shared<IconSourceResource>(inner);
        named->setName(inner->name());
        return named;
    }
    return std::make_shared<IconSourceColourized>(inner, wxColour(colour.red, colour.green, colour.blue, colour.alpha));
}

}  // namespace

Icon::Icon(const wxBitmap& bitmap) {
    if (bitmap.IsOk()) {
        source_ = std::make_shared<IconSourceScaled>(bitmap);
    }
}

Icon::Icon(std::shared_ptr<IconSource> source, String name) : source_(std::move(source)), name_(std::move(name)) {}

wxBitmap Icon::bitmap(unsigned percent) const {
    return source_ ? source_->bitmap(percent) : wxBitmap();
}

wxBitmap Icon::getBitmap(wxWindow* window) const {
    return source_ ? source_->getBitmap(window) : wxBitmap();
}

wxSize Icon::size(wxWindow* window) const {
    const wxBitmap rendered = getBitmap(window);
    return rendered.IsOk() ? rendered.GetSize() : wxSize(0, 0);
}

wxBitmapBundle Icon::bitmapBundle() const {
    if (!source_) {
        return {};
    }
    wxVector<wxBitmap> bitmaps;
    for (unsigned scale : bundleScales) {
        wxBitmap bitmap = source_->bitmap(scale);
        // The bundle takes only real pixels.
        if (bitmap.IsOk()) {
            bitmap.SetScaleFactor(scale / 100.0);
            bitmaps.push_back(bitmap);
        }
    }
    return bitmaps.empty() ? wxBitmapBundle() : wxBitmapBundle::FromBitmaps(bitmaps);
}

Icon Icon::disabled(const wxColour& grey) const {
    return empty() ? Icon() : colourizeIcon(*this, grey);
}

bool Icon::loadFile(const String& path) {
    reset();
    ensureImageHandlers();
    wxImage image;
    // Quiet: a file that is not an image is an answer (false), not a log entry.
    wxLogNull quiet;
    if (!image.LoadFile(toWxString(path), wxBITMAP_TYPE_ANY) || !image.IsOk()) {
        return false;
    }
    source_ = std::make_shared<IconSourceScaled>(wxBitmap(image));
    name_ = path;
    return true;
}

void Icon::reset() {
    source_.reset();
    name_.clear();
}

void Icon::serialize(ArchiveXmlDoc& archive, const wxColour& resourceColour) {
    if (!archive.isLoading()) {
        if (const auto* autoTheme = dynamic_cast<const IconSourceAutoTheme*>(source_.get())) {
            inElement(archive, "autotheme", [&] { writeSource(archive, autoTheme->source(), resourceColour); });
        } else if (const auto* colourized = dynamic_cast<const IconSourceColourized*>(source_.get())) {
            inElement(archive, "colourized", [&] {
                String colour = colourToHtml(colourOf(colourized->colour()));
                archive.attribute("colour", colour);
                writeSource(archive, colourized->source(), resourceColour);
            });
        } else if (const auto* ico = dynamic_cast<const IconSourceIco*>(source_.get())) {
            int baseSize = ico->baseSize();
            archive.attribute("base_size", baseSize);
            String text =
                base64EncodeString(reinterpret_cast<const char*>(ico->icoData().data()), ico->icoData().size());
            archive.element("ico", text);
        } else if (const auto* svg = dynamic_cast<const IconSourceSvg*>(source_.get())) {
            int baseSize = svg->baseSize();
            archive.attribute("base_size", baseSize);
            String text = String::fromUtf8(svg->document().text());
            archive.element("svg", text);
        } else if (dynamic_cast<const IconSourcePngResource*>(source_.get()) != nullptr ||
                   dynamic_cast<const IconSourceResource*>(source_.get()) != nullptr) {
            String name = String::fromUtf8(withoutDarkPrefix(source_->name()));
            archive.attribute("name", name);
        } else if (!name_.isEmpty()) {
            String path = name_;
            archive.attribute("src", path);
        } else if (source_) {
            const std::string png = pngBytes(source_->bitmap(100));
            String text = base64EncodeString(png.data(), png.size());
            archive.element("data", text);
        }
        return;
    }

    String name;
    archive.attribute("name", name);
    int baseSize = -1;
    archive.attribute("base_size", baseSize);
    if (inElement(archive, "autotheme", [&] {
            source_ = std::make_shared<IconSourceAutoTheme>(readSource(archive, resourceColour).source());
        })) {
        return;
    }
    if (inElement(archive, "colourized", [&] {
            String text;
            Colour colour{0, 0, 0, 255};
            if (archive.attribute("colour", text)) {
                parseColour(text, colour);
            }
            source_ = colourizedSource(readSource(archive, resourceColour).source(), colour, resourceColour);
        })) {
        return;
    }
    String text;
    if (archive.element("ico", text)) {
        source_ = std::make_shared<IconSourceIco>(decodedBase64(text), baseSize);
        name_.clear();
        return;
    }
    if (archive.element("svg", text)) {
        source_ = std::make_shared<IconSourceSvg>(std::make_unique<SvgDocument>(toUtf8(text)), baseSize);
        name_.clear();
        return;
    }
    if (!name.isEmpty()) {
        std::string resource = toUtf8(name);
        if (resource.ends_with("_png")) {
            resource.replace(resource.size() - 4, 4, ".png");
        }
        resource = withoutDarkPrefix(resource);
        *this = loadThemedPng(resource);
        if (empty()) {
            logging::log(logging::Warning, "Icon::serialize cannot find resource ", resource);
        }
        return;
    }
    String path;
    if (archive.attribute("src", path)) {
        if (path.isEmpty() || !loadFile(path)) {
            reset();
        }
        return;
    }
    if (archive.element("data", text)) {
        const std::vector<std::uint8_t> png = decodedBase64(text);
        *this = Icon(decodePng(png.data(), png.size()));
    }
}

Icon colourizeIcon(const Icon& icon, const wxColour& colour) {
    return Icon(std::make_shared<IconSourceColourized>(icon.source(), colour), String());
}

Icon makeBackgroundIcon(const Icon& icon, const wxColour& colour) {
    return Icon(
        std::make_shared<IconSourceBackground>(icon.source(), fixedIconColour(colour), fixedIconColour(colour), 0),
        String());
}

wxBitmap scaleBitmapToHeight(const wxBitmap& bitmap, int height) {
    if (!bitmap.IsOk() || bitmap.GetHeight() == 0) {
        return bitmap;
    }
    wxImage image = bitmap.ConvertToImage();
    const double factor = static_cast<double>(height) / image.GetHeight();
    image.Rescale(std::max(1, static_cast<int>(std::lround(factor * image.GetWidth()))),
                  std::max(1, static_cast<int>(std::lround(factor * image.GetHeight()))), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

}  // namespace vorn::gui::wx
