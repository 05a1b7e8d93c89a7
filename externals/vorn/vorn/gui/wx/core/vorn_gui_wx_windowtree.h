#pragma once

class wxEvent;
class wxWindow;

namespace vorn::gui::wx {

// Delivers the one event object to every window of root's tree, depth
// first, each window's children before the window itself, each exactly
// once: propagation to parents is turned off before every window, and what
// a handler does to the event does not stop the walk. The walk follows the
// live child lists, so a window destroyed by a handler before its turn is
// skipped.
void sendEventToWindowTree(wxWindow& root, wxEvent& event);

}  // namespace vorn::gui::wx
