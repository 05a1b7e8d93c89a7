// Reading colours from text: literal colours and colour references.
#include <algorithm>
#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_colourgroup.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

namespace vorn::gui::wx {

namespace {

std::vector<String> splitAtSlashes(const String& text) {
    std::vector<String> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.length(); ++i) {
        if (i == text.length() || text[i] == u'/') {
            parts.push_back(text.mid(start, static_cast<std::ptrdiff_t>(i - start)));
            start = i + 1;
        }
    }
    return parts;
}

IColourSource* findInGroup(const String& group, const String& name) {
    const int index = ColourGroupRegistry::indexOfGroup(group);
    return index >= 0 ? ColourGroupRegistry::group(index).findSource(name) : nullptr;
}

IColourSource* findInAnyGroup(const String& name) {
    for (int i = 0; i < ColourGroupRegistry::count(); ++i) {
        if (IColourSource* source = ColourGroupRegistry::group(i).findSource(name)) {
            return source;
        }
    }
    return nullptr;
}

IColourSource* findReference(const String& text) {
    const std::vector<String> parts = splitAtSlashes(text);
    return parts.size() == 2 ? findInGroup(parts[0], parts[1]) : findInAnyGroup(text);
}

bool isLiteral(const String& text) {
    return text.startsWith("#") || text.indexOf(",") >= 0;
}

}  // namespace

bool readColourLiteral(const String& text, Colour& colour) {
    // The parser reads a prefix and keeps going past four channels; only the
    // whole forms are literals.
    const auto commas = std::count(text.begin(), text.end(), u',');
    const bool hexShape = text.startsWith("#") && (text.length() == 7 || text.length() == 9);
    const bool listShape = !text.startsWith("#") && (commas == 2 || commas == 3);
    Colour parsed = opaqueBlack;
    if ((hexShape || listShape) && parseColour(text, parsed)) {
        colour = parsed;
        return true;
    }
    return false;
}

bool SmartColour::fromString(const String& text) {
    if (isLiteral(text)) {
        Colour literal;
        if (readColourLiteral(text, literal)) {
            setColour(literal);
            return true;
        }
    } else if (IColourSource* source = findReference(text)) {
        setSource(source);
        return true;
    }
    assign(SmartColour());
    return false;
}

}  // namespace vorn::gui::wx
