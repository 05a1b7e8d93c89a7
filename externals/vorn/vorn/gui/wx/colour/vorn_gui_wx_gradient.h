#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/signal/vorn_rcobject.h"
#include "vorn/signal/vorn_rcptr.h"

namespace vorn::gui::wx {

// A colour gradient: stops at positions 0..1, each with a colour, a midpoint
// and the bias derived from it. Copies share the data until one changes
// (copy on write); once a stop was handed out for changing, the data is no
// longer shared and copies take their own. Every gradient has at least two
// stops, the first at 0 and the last at 1. Values compare by content.
class Gradient {
public:
    struct Stop {
        SmartColour colour;
        double midpoint = 0.5;
        // Shapes the blend towards the next stop: 1 - 1 / midpoint.
        double bias = -1.0;

        // A stop with that midpoint and its bias.
        static Stop at(const SmartColour& colour, double midpoint);
    };

    // Two default stops (opaque black, following no colour) at 0 and 1.
    Gradient();
    // Shares other's data unless a stop of it was handed out for changing.
    Gradient(const Gradient& other);
    Gradient& operator=(const Gradient& other);

    // Back to two default stops.
    void reset();
    // Two stops: first at 0 with that midpoint, second at 1.
    void setColours(const SmartColour& first, const SmartColour& second, double midpoint);
    // A copy of stop at position clamped to 0..1, after any stops already
    // there; answers its index. Throws std::invalid_argument, changing
    // nothing, for a position that is not a number.
    int addStop(const Stop& stop, double position);
    // The stop for changing; the data stops being shared. Throws
    // std::out_of_range for an index outside the stops.
    Stop& stopColour(int index);

    int stopCount() const;
    const Stop& stop(int index) const;
    double position(int index) const;
    // The colour for a position that is not a number.
    const SmartColour& fallback() const;

    // The colour at position t: the first stop's before the first, the last
    // stop's after the last, between two stops a blend shaped by the lower
    // stop's bias.
    Colour colourAt(double t) const;

    friend bool operator==(const Gradient& a, const Gradient& b);

private:
    class Data;

    // Makes the data this handle's own before a change.
    Data& detach();

    RCPtr<Data> data_;
};

// The shared part of gradients. Counted atomically, as the handles that
// share it may be copied anywhere a value goes.
class Gradient::Data : public RCObjectBase<std::atomic<std::int32_t>> {
public:
    struct Entry {
        Stop* stop;
        double position;
    };

    Data() = default;
    // A deep copy: new stop records, entries pointing at them; shareable.
    Data(const Data& other);
    Data& operator=(const Data&) = delete;

    void appendStop(const Stop& stop, double position);
    void sortEntries();

    bool shareable = true;
    // The records, in the order they were added.
    std::list<Stop> stops;
    // Sorted by position; equal positions keep their order.
    std::vector<Entry> entries;
    SmartColour fallback;
};

}  // namespace vorn::gui::wx
