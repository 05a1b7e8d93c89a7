#pragma once

#include <wx/bmpbndl.h>
#include <wx/colour.h>

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn {
class ArchiveXmlDoc;
}

namespace vorn::gui::wx {

// An icon value: a shared source and the name the icon was made from (a
// resource name or a file path; empty for an icon made from a bitmap).
class Icon {
public:
    Icon() = default;
    // An invalid bitmap gives the empty icon.
    explicit Icon(const wxBitmap& bitmap);
    Icon(std::shared_ptr<IconSource> source, String name);

    bool empty() const { return !source_; }
    const String& name() const { return name_; }
    const std::shared_ptr<IconSource>& source() const { return source_; }

    // Null bitmaps for the empty icon.
    wxBitmap bitmap(unsigned percent) const;
    wxBitmap getBitmap(wxWindow* window = nullptr) const;
    // The bitmap's size at the window's resolution; (0, 0) when there is none.
    wxSize size(wxWindow* window = nullptr) const;

    // The bitmaps at 100, 125, 150, 200, 300 and 400 %, each with its scale
    // factor; an empty bundle for the empty icon.
    wxBitmapBundle bitmapBundle() const;
    // Drawn in grey (the theme's disabled text colour); empty stays empty.
    Icon disabled(const wxColour& grey) const;

    // A file the user chose; on failure the icon stays empty.
    bool loadFile(const String& path);
    void reset();

    // Writes the icon into the archive's current element, or reads it back
    // from there, by the archive's direction: a resource by name, an image
    // file by path, icon files and pictures by their bytes, SVG icons by their
    // text, theme-following and colourized icons with the icon they wrap.
    // Resource icons are drawn in resourceColour (the theme's button text)
    // already, so a colourized resource icon of that colour reads back as the
    // plain one. Malformed icon files, SVG text and Base64 text throw.
    void serialize(ArchiveXmlDoc& archive, const wxColour& resourceColour);

private:
    std::shared_ptr<IconSource> source_;
    String name_;
};

// A new icon drawing icon's source in one colour; no name.
Icon colourizeIcon(const Icon& icon, const wxColour& colour);
// A new icon drawing icon's source on a rectangle of colour; no name.
Icon makeBackgroundIcon(const Icon& icon, const wxColour& colour);
// The bitmap resampled to height pixels high, aspect kept.
wxBitmap scaleBitmapToHeight(const wxBitmap& bitmap, int height);

}  // namespace vorn::gui::wx
