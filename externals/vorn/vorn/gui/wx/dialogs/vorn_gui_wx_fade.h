#pragma once

class wxWindow;

namespace vorn::gui::wx {

// A pop-up's opacity fading in to its target or out to nothing.
struct Fade {
    // The opacity when fully shown.
    int target = 255;
    int durationMs = 0;
    bool fadingIn = false;

    // The opacity elapsedMs into the fade; the end value from its end on.
    int alphaAt(long elapsedMs) const;
};

// Gives window the opacity alpha unless current, the one it was given last,
// is that already; current follows.
void setWindowAlpha(wxWindow& window, int alpha, int& current);

}  // namespace vorn::gui::wx
