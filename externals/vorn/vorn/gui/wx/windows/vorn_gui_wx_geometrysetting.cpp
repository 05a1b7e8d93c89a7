#include "vorn/gui/wx/windows/vorn_gui_wx_geometrysetting.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_stringlist.h"
#include "vorn/base/vorn_variant.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/layout/vorn_gui_wx_windowupdatelock.h"

namespace vorn::gui::wx {

namespace {

// The fields in the order the text holds them.
constexpr std::array<int WindowGeometry::*, 9> fields = {
    &WindowGeometry::x,       &WindowGeometry::y,        &WindowGeometry::width,     &WindowGeometry::height,
    &WindowGeometry::display, &WindowGeometry::iconized, &WindowGeometry::maximized, &WindowGeometry::parentDisplay,
    &WindowGeometry::scale,
};

int displayCount() {
    return static_cast<int>(wxDisplay::GetCount());
}

int displayOf(const wxWindow* window) {
    return window != nullptr ? wxDisplay::GetFromWindow(window) : -1;
}

bool displayExists(int index) {
    return index >= 0 && index < displayCount();
}

int scaleOf(wxWindow* window) {
    return static_cast<int>(dpiScalePercent(window));
}

int scaled(int value, int currentScale, int savedScale) {
    return static_cast<int>(std::int64_t{value} * currentScale / savedScale);
}

// The parent's display now, when the window should follow its parent there.
struct Target {
    int display;
    const wxWindow* followedParent;
};

Target targetDisplay(const wxWindow* window, const WindowGeometry& saved) {
    const wxWindow* parent = window->GetParent();
    if (parent != nullptr && displayExists(saved.parentDisplay) && saved.parentDisplay == saved.display) {
        const int parentNow = displayOf(parent);
        if (parentNow != saved.parentDisplay && displayExists(parentNow)) {
            return {parentNow, parent};
        }
    }
    if (displayExists(saved.display)) {
        return {saved.display, nullptr};
    }
    const int current = displayOf(window);
    return {displayExists(current) ? current : 0, nullptr};
}

bool isCentredOn(const wxRect& window, const wxRect& parent) {
    return window.x == parent.x + (parent.width - window.width) / 2 &&
           window.y == parent.y + (parent.height - window.height) / 2;
}

}  // namespace

String formatGeometry(const WindowGeometry& geometry) {
    String text;
    for (int WindowGeometry::*field : fields) {
        if (!text.isEmpty()) {
            text += u',';
        }
        text.appendNumber(geometry.*field);
    }
    return text;
}

WindowGeometry parseGeometry(const String& text) {
    std::vector<String> parts;
    splitCommaList(text.data(), text.data() + text.length(), parts);
    WindowGeometry geometry;
    for (std::size_t i = 0; i < fields.size() && i < parts.size(); ++i) {
        bool ok = false;
        const std::int32_t value = stringToInt32(parts[i], &ok, -1);
        if (ok) {
            geometry.*fields[i] = value;
        }
    }
    return geometry;
}

wxRect fitGeometry(wxRect rect, const wxRect& workArea, int savedScale, int currentScale, const wxRect* centreOn) {
    // A scale of 0 or less was never measured: the size stays.
    if (savedScale > 0 && currentScale > 0 && savedScale != currentScale) {
        rect.width = scaled(rect.width, currentScale, savedScale);
        rect.height = scaled(rect.height, currentScale, savedScale);
    }
    if (centreOn != nullptr) {
        rect.x = centreOn->x + (centreOn->width - rect.width) / 2;
        rect.y = centreOn->y + (centreOn->height - rect.height) / 2;
    }
    if (!workArea.Contains(rect)) {
        // A window larger than the area could not be reached whole.
        rect.SetSize(wxSize(std::min(rect.width, workArea.width), std::min(rect.height, workArea.height)));
        rect.SetPosition(workArea.GetPosition());
    }
    return rect;
}

WindowGeometry saveGeometry(wxWindow* window) {
    WindowGeometry geometry;
    // GTK keeps no restored rectangle of a maximized or iconized window, so
    // the current one is saved; restoring maximizes again.
    const wxRect rect = window->GetRect();
    geometry.x = rect.x;
    geometry.y = rect.y;
    geometry.width = rect.width;
    geometry.height = rect.height;
    geometry.display = displayOf(window);
    if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(window)) {
        geometry.iconized = top->IsIconized() ? 1 : 0;
        geometry.maximized = top->IsMaximized() ? 1 : 0;
    }
    geometry.parentDisplay = displayOf(window->GetParent());
    geometry.scale = scaleOf(window);
    return geometry;
}

bool restoreGeometry(wxWindow* window, const String& text) {
    if (text.isEmpty()) {
        return false;
    }
    const WindowGeometry saved = parseGeometry(text);
    const Target target = targetDisplay(window, saved);
    const WindowUpdateLock lock(window);
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    if (top == nullptr || saved.width < 0 || saved.height < 0) {
        return true;
    }
    wxRect rect(saved.x, saved.y, saved.width, saved.height);
    wxRect parentRect;
    const wxRect* centreOn = nullptr;
    if (target.followedParent != nullptr) {
        rect.SetPosition(window->GetScreenPosition());
        parentRect = target.followedParent->GetScreenRect();
        if (isCentredOn(wxRect(rect.GetPosition(), window->GetSize()), parentRect)) {
            centreOn = &parentRect;
        }
    }
    const wxRect workArea = wxDisplay(static_cast<unsigned>(target.display)).GetClientArea();
    top->SetSize(fitGeometry(rect, workArea, saved.scale, scaleOf(window), centreOn), wxSIZE_AUTO);
    if (saved.maximized == 1) {
        top->Maximize();
    }
    return true;
}

std::shared_ptr<SettingsProperty> GeometrySetting(const String& key, wxWindow* window) {
    return std::make_shared<SettingsPropertyLambda>(
        key, [window] { return Variant(window != nullptr ? formatGeometry(saveGeometry(window)) : String()); },
        [window](const Variant& value) {
            if (window != nullptr) {
                restoreGeometry(window, value.toString());
            }
        });
}

}  // namespace vorn::gui::wx
