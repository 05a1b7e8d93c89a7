#include "vorn/gui/wx/windows/vorn_gui_wx_imagewidget.h"

#include <wx/dcclient.h>

namespace vorn::gui::wx {

ImageWidget::ImageWidget(wxWindow* parent, const Icon& icon) : Panel(parent, wxString("vornpanel"), 0), icon_(icon) {
    Bind(wxEVT_SIZE, &ImageWidget::onSize, this);
    updateBitmap();
}

void ImageWidget::setIcon(const Icon& icon) {
    icon_ = icon;
    updateBitmap();
}

void ImageWidget::updateBitmap() {
    if (icon_.source()) {
        bitmap_ = icon_.getBitmap(this);
        SetMinSize(bitmap_.GetSize());
    } else {
        bitmap_ = wxNullBitmap;
    }
    Refresh(true);
}

void ImageWidget::onSize(wxSizeEvent& event) {
    // The icon stays centred, so the whole area is drawn anew.
    Refresh(true);
    event.Skip();
}

void ImageWidget::onPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    render(dc);
}

void ImageWidget::render(wxDC& dc) const {
    dc.SetBackground(wxBrush(backgroundColour()));
    dc.Clear();
    if (bitmap_.IsOk()) {
        const wxSize client = GetClientSize();
        dc.DrawBitmap(bitmap_, (client.x - bitmap_.GetWidth()) / 2, (client.y - bitmap_.GetHeight()) / 2, true);
    }
}

}  // namespace vorn::gui::wx
