#pragma once

#include <wx/gdicmn.h>

#include <memory>

#include "vorn/base/vorn_string.h"

class wxWindow;

namespace vorn {
class SettingsProperty;
}

namespace vorn::gui::wx {

// A window's place as the setting stores it: nine comma-separated integers.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = -1;
    int height = -1;
    int display = 0;
    int iconized = 0;
    int maximized = 0;
    int parentDisplay = -1;
    // Display scale in percent when saved; 0: unknown.
    int scale = 0;

    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

String formatGeometry(const WindowGeometry& geometry);
// Missing or unreadable fields keep their defaults.
WindowGeometry parseGeometry(const String& text);

// Where a saved rectangle goes on a display's work area: scaled from the
// saved scale to the current one, centred on centreOn when given, and moved
// to the area's top-left corner (and cut to its size) unless it fits whole.
wxRect fitGeometry(wxRect rect, const wxRect& workArea, int savedScale, int currentScale,
                   const wxRect* centreOn = nullptr);

WindowGeometry saveGeometry(wxWindow* window);
// False for an empty text; bad text or a place off every display never puts
// the window off screen.
bool restoreGeometry(wxWindow* window, const String& text);

// A settings property whose text is the window's geometry. The window must
// outlive the property's use.
std::shared_ptr<SettingsProperty> GeometrySetting(const String& key, wxWindow* window);

}  // namespace vorn::gui::wx
