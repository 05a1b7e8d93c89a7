#include "vorn/gui/wx/windows/vorn_gui_wx_windowcapture.h"

#include <dlfcn.h>
#include <wx/clipbrd.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/window.h>

namespace vorn::gui::wx {

namespace {

// The desktop toolkit's own drawing of a widget tree into a cairo context
// and its pending size allocation, looked up in the toolkit that wxWidgets
// loaded.
using WidgetDraw = void (*)(void* widget, void* cairo);
using CheckResize = void (*)(void* container);

WidgetDraw widgetDraw() {
    static const auto draw = reinterpret_cast<WidgetDraw>(::dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    return draw;
}

// A window resized just now is drawn at its new size only once the sizes
// waiting in its top-level window are given out.
void allocatePendingSizes(wxWindow& window) {
    static const auto checkResize = reinterpret_cast<CheckResize>(::dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    wxWindow* top = wxGetTopLevelParent(&window);
    if (checkResize != nullptr && top != nullptr && top->GetHandle() != nullptr) {
        checkResize(top->GetHandle());
    }
}

}  // namespace

bool renderWindow(wxWindow& window, wxDC& target) {
    wxGraphicsContext* context = target.GetGraphicsContext();
    void* widget = window.GetHandle();
    const WidgetDraw draw = widgetDraw();
    if (context == nullptr || context->GetNativeContext() == nullptr || widget == nullptr || draw == nullptr) {
        return false;
    }
    allocatePendingSizes(window);
    context->Flush();
    draw(widget, context->GetNativeContext());
    return true;
}

bool captureWindow(wxWindow& window, wxBitmap& bitmap, int depth) {
    const double scale = window.GetContentScaleFactor();
    if (!bitmap.CreateWithDIPSize(window.GetSize() / scale, scale, depth)) {
        return false;
    }
    wxMemoryDC dc(bitmap);
    return renderWindow(window, dc);
}

bool copyWindowImageToClipboard(wxWindow& window) {
    wxBitmap bitmap;
    if (!captureWindow(window, bitmap, -1)) {
        return false;
    }
    wxClipboardLocker lock;
    return !!lock && wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
}

}  // namespace vorn::gui::wx
