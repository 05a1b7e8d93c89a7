#pragma once

#include <cstdint>
#include <vector>

#include "vorn/gui/wx/core/vorn_gui_wx_iconsource.h"

namespace vorn::gui::wx {

// The images of an icon file by scale: an image as wide as the base size is
// the 100 % one, twice as wide 200 % and so on. A negative base size takes
// the narrowest image's width.
class IconSourceIco : public IconSourceBitmaps {
public:
    // Keeps the file's bytes (for the icon's XML form). Throws
    // IcoFormatError for a malformed file and Exception for a base size of 0.
    explicit IconSourceIco(std::vector<std::uint8_t> icoData, int baseSize = -1);
    IconSourceIco(std::vector<wxBitmap> bitmaps, int baseSize = -1);

    const std::vector<std::uint8_t>& icoData() const { return icoData_; }
    int baseSize() const { return baseSize_; }

    // Same base size and the same file; sources made from bitmaps compare
    // their bitmaps.
    bool equals(const IconSource& other) const override;

private:
    void addBySize(std::vector<wxBitmap> bitmaps);

    std::vector<std::uint8_t> icoData_;
    int baseSize_;
};

}  // namespace vorn::gui::wx
