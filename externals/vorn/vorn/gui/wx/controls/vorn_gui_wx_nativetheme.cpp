#include "vorn/gui/wx/controls/vorn_gui_wx_nativetheme.h"

#include <wx/renderer.h>

#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"

namespace vorn::gui::wx {

wxSize treeExpanderSize(wxWindow* window) {
    const wxSize size = wxRendererNative::Get().GetExpanderSize(window);
    if (size.x > 0) {
        return size;
    }
    const int side = static_cast<int>(scaleToDpi(window, 10u));
    return wxSize(side, side);
}

void drawTreeExpander(wxWindow* window, wxDC& dc, const wxRect& rect, int flags) {
    wxRendererNative::Get().DrawTreeItemButton(window, dc, rect, flags);
}

}  // namespace vorn::gui::wx
