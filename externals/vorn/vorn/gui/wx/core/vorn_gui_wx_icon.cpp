#include "vorn/gui/wx/core/vorn_gui_wx_icon.h"

#include <wx/image.h>
#include <wx/log.h>

#include <utility>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"

namespace vorn::gui::wx {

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

}  // namespace vorn::gui::wx
