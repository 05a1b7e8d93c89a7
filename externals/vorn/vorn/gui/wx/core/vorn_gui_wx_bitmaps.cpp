#include "vorn/gui/wx/core/vorn_gui_wx_bitmaps.h"

#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

namespace vorn::gui::wx {

namespace {

void makeOpaque(wxBitmap& bitmap) {
    wxAlphaPixelData data(bitmap);
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < data.GetHeight(); ++y, row.OffsetY(data, 1)) {
        wxAlphaPixelData::Iterator pixel = row;
        for (int x = 0; x < data.GetWidth(); ++x, ++pixel) {
            pixel.Alpha() = wxALPHA_OPAQUE;
        }
    }
}

}  // namespace

wxBitmap makeAlphaBitmap(const wxBitmap& source) {
    wxBitmap result;
    result.CreateWithDIPSize(source.GetDIPSize(), source.GetScaleFactor(), 32);
    result.UseAlpha();
    {
        wxMemoryDC dc(result);
        dc.DrawBitmap(source, 0, 0, true);
    }
    if (!source.HasAlpha()) {
        makeOpaque(result);
    }
    return result;
}

}  // namespace vorn::gui::wx
