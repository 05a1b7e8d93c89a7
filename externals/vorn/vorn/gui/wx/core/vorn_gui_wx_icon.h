#pragma once

#include <memory>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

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

    // A file the user chose; on failure the icon stays empty.
    bool loadFile(const String& path);
    void reset();

private:
    std::shared_ptr<IconSource> source_;
    String name_;
};

}  // namespace vorn::gui::wx
