#include "vorn/gui/wx/colour/vorn_gui_wx_coloursource.h"

namespace vorn::gui::wx {

void IColourObserver::colourSourceDestroyed(IColourSource*, IColourSource*) {}

Colour currentColour(const IColourSource& source) {
    Colour colour = opaqueBlack;
    source.getColour(colour);
    return colour;
}

void SmartColourBase::addObserver(IColourObserver* observer) {
    observers_.add(observer);
}

void SmartColourBase::removeObserver(IColourObserver* observer) {
    observers_.remove(observer);
}

void SmartColourBase::notifyChanged() {
    observers_.forEach([this](IColourObserver* observer) { observer->colourChanged(this); });
}

void SmartColourBase::notifyDestroyed(IColourSource* replacement) {
    observers_.forEach(
        [this, replacement](IColourObserver* observer) { observer->colourSourceDestroyed(this, replacement); });
}

}  // namespace vorn::gui::wx
