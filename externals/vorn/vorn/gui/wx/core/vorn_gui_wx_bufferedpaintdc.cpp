#include "vorn/gui/wx/core/vorn_gui_wx_bufferedpaintdc.h"

#include <wx/window.h>

#include <algorithm>

namespace vorn::gui::wx {

namespace {

constexpr int kMinimumSide = 16;
constexpr int kBufferDepth = 32;

wxBitmap& prepared(wxBitmap& buffer, wxWindow* window) {
    const wxSize current = buffer.IsOk() ? buffer.GetDIPSize() : wxSize(0, 0);
    const double scale = window->GetContentScaleFactor();
    const wxSize wanted = backBufferSize(current, window->GetClientSize());
    if (!buffer.IsOk() || current != wanted || buffer.GetScaleFactor() != scale) {
        buffer.CreateWithDIPSize(wanted, scale, kBufferDepth);
    }
    return buffer;
}

}  // namespace

wxSize backBufferSize(const wxSize& current, const wxSize& client) {
    return {std::max({current.x, client.x, kMinimumSide}), std::max({current.y, client.y, kMinimumSide})};
}

BufferedPaintDC::BufferedPaintDC(wxBitmap& buffer, wxWindow* window)
    : wxMemoryDC(prepared(buffer, window)), paint_(window) {}

BufferedPaintDC::~BufferedPaintDC() {
    paint_.Blit(wxPoint(0, 0), paint_.GetSize(), this, wxPoint(0, 0), wxCOPY, false);
}

}  // namespace vorn::gui::wx
