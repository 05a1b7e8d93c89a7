#pragma once

// Helpers shared by the colour tests.

#include <string>
#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_coloursource.h"

namespace vorn::gui::wx::testing {

// Records what sources tell it.
class ColourRecorder : public IColourObserver {
public:
    std::vector<IColourSource*> changes;
    std::vector<std::pair<IColourSource*, IColourSource*>> destroyed;

    void colourChanged(IColourSource* source) override { changes.push_back(source); }
    void colourSourceDestroyed(IColourSource* source, IColourSource* replacement) override {
        destroyed.emplace_back(source, replacement);
    }
};

inline std::string text(const Colour& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha);
}

}  // namespace vorn::gui::wx::testing
