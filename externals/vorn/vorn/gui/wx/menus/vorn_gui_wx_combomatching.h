#pragma once

#include <functional>

#include "vorn/base/vorn_string.h"

namespace vorn::gui::wx {

// The entries of a choice list as the matching sees them.
struct ComboEntries {
    int count = 0;
    std::function<String(int)> textAt;
};

// The entry closest to text: each entry is cut to as many words as text has
// and compared by edit distance; the earliest wins a tie. -1 for no entries.
int closestEntry(const ComboEntries& entries, const String& text);

// The next entry after current whose first unit is first, wrapping round to
// current itself; else the closest entry to that one-unit text.
int entryByFirstChar(const ComboEntries& entries, char16_t first, int current);

// Steps of a mouse wheel: the rotation is gathered in accumulator until it
// reaches the event's delta; then the whole deltas, negated (a turn away
// from the user steps back), are returned and the remainder kept.
int wheelSteps(int& accumulator, int rotation, int delta);

}  // namespace vorn::gui::wx
