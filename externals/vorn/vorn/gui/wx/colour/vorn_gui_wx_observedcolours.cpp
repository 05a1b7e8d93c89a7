#include "vorn/gui/wx/colour/vorn_gui_wx_observedcolours.h"

namespace vorn::gui::wx {

SmartColour& ObservedColourList::add(const SmartColour& colour) {
    SmartColour& added = colours_.emplace_back(colour);
    added.addObserver(observer_);
    return added;
}

void ObservedColourList::clear() {
    for (SmartColour& colour : colours_) {
        colour.removeObserver(observer_);
    }
    colours_.clear();
}

void ObservedSourceList::add(IColourSource& source) {
    source.addObserver(observer_);
    sources_.push_back(&source);
}

void ObservedSourceList::clear() {
    for (IColourSource* source : sources_) {
        source->removeObserver(observer_);
    }
    sources_.clear();
}

}  // namespace vorn::gui::wx
