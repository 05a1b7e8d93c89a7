#pragma once

#include <wx/cursor.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace vorn::gui::wx {

// An invisible cursor: a 1 x 1 image whose only pixel is its mask colour.
// Made once per process.
const wxCursor& blankCursor();

// Holds the mouse pointer still while a vertical drag turns a value: the
// pointer is hidden, the mouse captured, and each motion warps the pointer
// back to where the drag began, so the user can drag any distance.
class PointerHold {
public:
    explicit PointerHold(wxWindow* window) : window_(window) {}

    bool active() const { return active_; }
    // In the window's client coordinates.
    const wxPoint& start() const { return start_; }

    // Hides the pointer and captures the mouse.
    void begin(const wxPoint& start);
    void warpBack();
    // Shows restored as the window's cursor, puts the pointer back and
    // releases the capture; nothing when no hold is active.
    void end(const wxCursor& restored);

private:
    wxWindow* window_;
    wxPoint start_;
    bool active_ = false;
};

}  // namespace vorn::gui::wx
