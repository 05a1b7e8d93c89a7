#pragma once

#include <list>
#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"

namespace vorn::gui::wx {

// The colours one observer watches, owned in one place; clearing (and
// destruction) unregisters the observer from each in order.
class ObservedColourList {
public:
    explicit ObservedColourList(IColourObserver* observer) : observer_(observer) {}
    ObservedColourList(const ObservedColourList&) = delete;
    ObservedColourList& operator=(const ObservedColourList&) = delete;
    ~ObservedColourList() { clear(); }

    // A copy of colour, observed from now on.
    SmartColour& add(const SmartColour& colour);
    void clear();

private:
    IColourObserver* observer_;
    std::list<SmartColour> colours_;
};

// The sources one observer watches, not owned.
class ObservedSourceList {
public:
    explicit ObservedSourceList(IColourObserver* observer) : observer_(observer) {}
    ObservedSourceList(const ObservedSourceList&) = delete;
    ObservedSourceList& operator=(const ObservedSourceList&) = delete;
    ~ObservedSourceList() { clear(); }

    void add(IColourSource& source);
    void clear();

private:
    IColourObserver* observer_;
    std::vector<IColourSource*> sources_;
};

}  // namespace vorn::gui::wx
