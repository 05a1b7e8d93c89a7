#include "vorn/gui/wx/dialogs/vorn_gui_wx_fade.h"

#include <wx/window.h>

namespace vorn::gui::wx {

int Fade::alphaAt(long elapsedMs) const {
    if (elapsedMs < durationMs) {
        const double part = fadingIn ? elapsedMs : durationMs - elapsedMs;
        return static_cast<int>(part * target / durationMs);
    }
    return fadingIn ? target : 0;
}

void setWindowAlpha(wxWindow& window, int alpha, int& current) {
    if (alpha != current) {
        window.SetTransparent(static_cast<wxByte>(alpha));
        current = alpha;
    }
}

}  // namespace vorn::gui::wx
