#pragma once

#include <memory>

#include "vorn/app/vorn_settingsproperty.h"
#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

// The pixels of two panes along their orientation.
struct PaneLengths {
    int first;
    int second;
    bool operator==(const PaneLengths&) const = default;
};

// The smallest length each pane may get.
struct PaneMinimums {
    int first;
    int second;
};

// The remembered lengths of a split in two panes, each possibly unset (-1).
// Which of them is set decides how the panes share a changed space: a set
// second length stays fixed, a set first length stays fixed, both set keep
// their ratio, neither set halves the space.
struct SplitLengths {
    static constexpr int unset = -1;

    int first = unset;
    int second = unset;

    bool operator==(const SplitLengths&) const = default;
    bool anySet() const { return first != unset || second != unset; }

    // The lengths the panes get out of available pixels (at least 2).
    PaneLengths share(int available, PaneMinimums minimums) const;
    // The first pane's length kept within the minimums; when both minimums do
    // not fit, each pane gets its minimum.
    static PaneLengths constrain(int first, int available, PaneMinimums minimums);
    // The sash was dragged to position (changed to where it may go); the set
    // lengths follow it.
    void followSash(int& position, int available, PaneMinimums minimums);

    // "first,second" in decimal.
    String stateText() const;
    // The lengths from a state text; a part that is not an integer of at
    // least -1 counts as unset. Nothing is set for an empty text.
    static SplitLengths fromStateText(const String& text);
};

// The state text of owner (a splitter or a splitter layout, which has
// stateText and applyStateText) as a setting; once the owner is gone the
// setting reads as invalid and restores nothing.
template <class Owner>
SettingsPropertyPtr splitStateSetting(const String& key, Owner* owner) {
    GuardedPtr<Owner> self(owner);
    return std::make_shared<SettingsPropertyLambda>(
        key, [self] { return self ? Variant(self->stateText()) : Variant(); },
        [self](const Variant& value) {
            if (self) {
                self->applyStateText(value.toString());
            }
        });
}

}  // namespace vorn::gui::wx
