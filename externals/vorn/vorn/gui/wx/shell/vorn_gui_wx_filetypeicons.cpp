#include "vorn/gui/wx/shell/vorn_gui_wx_filetypeicons.h"

#include <wx/artprov.h>

#include <memory>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/shell/vorn_shellpath.h"

namespace vorn::gui::wx {

namespace {

constexpr int kSmallSize = 16;
constexpr int kLargeSize = 32;

}  // namespace

wxBitmap fileTypeBitmap(const String& extension, bool small) {
    const int size = small ? kSmallSize : kLargeSize;
    for (const String& name : fileTypeIconNames(extension)) {
        // The toolkit's provider asks the icon theme for names it does not know itself.
        const wxBitmap bitmap = wxArtProvider::GetBitmap(toWxString(name), wxART_OTHER, wxSize(size, size));
        if (bitmap.IsOk()) {
            return bitmap;
        }
    }
    return wxNullBitmap;
}

Icon iconFromSmallAndLarge(const wxBitmap& small, const wxBitmap& large) {
    if (!small.IsOk() && !large.IsOk()) {
        return Icon();
    }
    auto source = std::make_shared<IconSourceBitmaps>();
    if (small.IsOk()) {
        source->add(small, 100);
    }
    if (large.IsOk()) {
        source->add(large, small.IsOk() ? static_cast<unsigned>(large.GetWidth() * 100 / small.GetWidth()) : 100U);
    }
    return Icon(std::move(source), String());
}

Icon iconForExtension(const String& extension) {
    return iconFromSmallAndLarge(fileTypeBitmap(extension, true), fileTypeBitmap(extension, false));
}

}  // namespace vorn::gui::wx
