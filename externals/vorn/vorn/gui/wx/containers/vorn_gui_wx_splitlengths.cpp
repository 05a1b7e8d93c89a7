#include "vorn/gui/wx/containers/vorn_gui_wx_splitlengths.h"

#include <algorithm>
#include <vector>

#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_stringlist.h"

namespace vorn::gui::wx {
namespace {

double firstShare(const SplitLengths& lengths, int available) {
    const bool firstSet = lengths.first != SplitLengths::unset;
    const bool secondSet = lengths.second != SplitLengths::unset;
    if (firstSet && secondSet) {
        // In double precision: two large lengths must not overflow.
        const double sum = static_cast<double>(lengths.first) + lengths.second;
        return sum != 0.0 ? lengths.first / sum : 0.5;
    }
    if (firstSet) {
        return static_cast<double>(lengths.first) / available;
    }
    if (secondSet) {
        return 1.0 - static_cast<double>(lengths.second) / available;
    }
    return 0.5;
}

int parseLength(const String& text) {
    bool ok = false;
    const std::int32_t value = stringToInt32(text, &ok, -1);
    return ok && !text.isEmpty() && value >= SplitLengths::unset ? value : SplitLengths::unset;
}

}  // namespace

PaneLengths SplitLengths::share(int available, PaneMinimums minimums) const {
    const double fraction = std::clamp(firstShare(*this, available), 0.0, 1.0);
    return constrain(static_cast<int>(fraction * available), available, minimums);
}

PaneLengths SplitLengths::constrain(int first, int available, PaneMinimums minimums) {
    const int room = available - minimums.second;
    if (room > minimums.first) {
        const int clamped = std::clamp(first, minimums.first, room);
        return {clamped, available - clamped};
    }
    return {minimums.first, minimums.second};
}

void SplitLengths::followSash(int& position, int available, PaneMinimums minimums) {
    position = constrain(std::clamp(position, 0, available), available, minimums).first;
    if (first == unset && second == unset) {
        first = position;
        second = available - position;
    } else if (first == unset) {
        second = available - position;
    } else {
        first = position;
        if (second != unset) {
            second = available - position;
        }
    }
}

String SplitLengths::stateText() const {
    return String::number(first) + u"," + String::number(second);
}

SplitLengths SplitLengths::fromStateText(const String& text) {
    SplitLengths lengths;
    if (text.isEmpty()) {
        return lengths;
    }
    std::vector<String> parts;
    splitCommaList(text.data(), text.data() + text.size(), parts);
    if (!parts.empty()) {
        lengths.first = parseLength(parts[0]);
    }
    if (parts.size() > 1) {
        lengths.second = parseLength(parts[1]);
    }
    return lengths;
}

}  // namespace vorn::gui::wx
