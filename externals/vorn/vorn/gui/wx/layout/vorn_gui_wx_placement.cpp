#include "vorn/gui/wx/layout/vorn_gui_wx_placement.h"

#include <wx/display.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace vorn::gui::wx {

namespace {

long long area(const wxRect& rect) {
    return rect.IsEmpty() ? 0 : static_cast<long long>(rect.width) * rect.height;
}

}  // namespace

std::size_t displayShowing(std::span<const wxRect> displays, const wxRect& window) {
    std::size_t best = 0;
    long long bestArea = 0;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const long long shown = area(displays[i].Intersect(window));
        if (shown > bestArea) {
            best = i;
            bestArea = shown;
        }
    }
    return best;
}

wxPoint centredPosition(const wxRect& clientArea, wxRect target, wxSize size) {
    if (!clientArea.Contains(target.GetTopLeft()) && !clientArea.Contains(target.GetBottomRight())) {
        target.width = 0;
    }
    if (target.width <= 0 || target.height <= 0) {
        target = clientArea;
    }
    wxPoint position(target.x + (target.width - size.x) / 2, target.y + (target.height - size.y) / 2);
    position.x -= std::max(0, position.x + size.x - 1 - clientArea.GetRight());
    position.y -= std::max(0, position.y + size.y - 1 - clientArea.GetBottom());
    position.x = std::max(position.x, clientArea.x);
    position.y = std::max(position.y, clientArea.y);
    return position;
}

void centreOnWindow(wxWindow& window, wxWindow* reference) {
    const wxRect target = reference != nullptr ? reference->GetScreenRect() : wxRect();
    std::vector<wxRect> displays;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        displays.push_back(wxDisplay(i).GetGeometry());
    }
    const wxRect clientArea = wxDisplay(static_cast<unsigned>(displayShowing(displays, target))).GetClientArea();
    const wxSize size = window.GetSize();
    const wxPoint position = centredPosition(clientArea, target, size);
    window.SetSize(position.x, position.y, size.x, size.y, wxSIZE_ALLOW_MINUS_ONE);
}

}  // namespace vorn::gui::wx
