#pragma once

class wxWindow;

namespace vorn::gui::wx {

// Stops a window from repainting while many changes are made to it. Locks
// nest process-wide: only the outermost lock freezes its window and only its
// end thaws it. GUI thread only.
class WindowUpdateLock {
public:
    // A null window takes no part in the nesting.
    explicit WindowUpdateLock(wxWindow* window);
    ~WindowUpdateLock();
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    bool holds_;
};

}  // namespace vorn::gui::wx
