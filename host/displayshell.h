#pragma once

// The picture of the whole unit around the firmware's display: housing
// layers and layout from an optional per-model shell library, the buttons
// and LEDs, and the panel background composed from them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/hostimage.h"

namespace quorrel {

struct LedValue {
    double level = 0.0;
    std::int32_t colour = 0;
};

// A panel button of the layout and the state its input selects.
struct ShellButton {
    Rect rect;
    std::uint16_t input = 0xFFFF;
    std::uint16_t states = 2;
    std::uint16_t state = 0;
    std::string name;
    std::vector<double> breakpoints;
    bool monotone = true;
    bool descending = false;

    // Computes monotone and descending from the breakpoints.
    void classifyBreakpoints();
    // The state an input value selects.
    std::uint16_t stateFor(std::uint32_t value) const;
};

struct ShellLayer {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::optional<OwnedImage> image;
};

class DisplayShell {
public:
    // Reads the shell library's layout and, unless hideLayers, its layer
    // pictures; the library is unloaded again before this returns.
    void loadLibrary(const std::filesystem::path& file, bool hideLayers);
    // The bare display of the firmware's size: no layers, buttons or LEDs.
    void useDisplaySize(std::uint16_t width, std::uint16_t height);
    // Reads the layout's keys; false (and an Error log) when it cannot.
    bool parseLayout(const std::string& text);

    const std::string& layoutText() const { return layoutText_; }
    Rect panel() const { return panel_; }
    // The size of the whole panel picture: the background's, else the display's.
    std::uint16_t width() const;
    std::uint16_t height() const;
    const std::vector<ShellButton>& buttons() const { return buttons_; }
    std::optional<std::uint32_t> buttonForInput(std::uint32_t input) const;
    std::size_t layerCount() const { return layers_.size(); }
    bool hasBackground() const { return background_.has_value(); }

    // Moves a button to the state value selects; true when it changed.
    bool setButtonState(std::uint32_t index, std::uint32_t value);
    void setPanelColour(std::uint32_t colour) { panelColour_ = colour; }
    std::uint32_t panelColour() const { return panelColour_; }
    void markDirty() { dirty_ = true; }

    // Paints the background into a frame buffer, composing it first when dirty.
    void paintBackground(ImageRef frame);
    void composeBackground();
    void drawLeds(ImageRef frame, const std::vector<LedValue>& values);
    void drawCorners(ImageRef frame);

private:
    void drawCorner(ImageRef frame, std::int32_t dx, std::int32_t dy);

    std::vector<ShellLayer> layers_;
    Rect panel_;
    std::uint16_t cornerSize_ = 0;
    std::uint16_t border_ = 0;
    std::vector<ShellButton> buttons_;
    std::vector<Rect> leds_;
    std::uint32_t panelColour_ = 0;
    bool dirty_ = true;
    std::optional<OwnedImage> background_;
    std::string layoutText_;
    std::unordered_map<std::uint32_t, std::uint32_t> inputMap_;  // input number -> button index
};

}  // namespace quorrel
