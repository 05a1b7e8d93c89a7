#include "vorn/gui/wx/menus/vorn_gui_wx_combomatching.h"

#include <cstdlib>

namespace vorn::gui::wx {

namespace {

int countWords(const String& text) {
    int words = 0;
    bool inWord = false;
    for (const char16_t unit : text.view()) {
        const bool blank = unit == u' ';
        if (!blank && !inWord) {
            ++words;
        }
        inWord = !blank;
    }
    return words;
}

}  // namespace

int closestEntry(const ComboEntries& entries, const String& text) {
    const int words = countWords(text);
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < entries.count; ++i) {
        String candidate = entries.textAt(i);
        candidate.keepWords(words);
        const int distance = candidate.editDistance(text);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int entryByFirstChar(const ComboEntries& entries, char16_t first, int current) {
    const auto startsWith = [&](int i) {
        const String text = entries.textAt(i);
        return !text.isEmpty() && text[0] == first;
    };
    for (int step = 1; step <= entries.count; ++step) {
        const int i = (current + step) % entries.count;
        if (i >= 0 && startsWith(i)) {
            return i;
        }
    }
    return closestEntry(entries, String(&first, 1));
}

int wheelSteps(int& accumulator, int rotation, int delta) {
    accumulator += rotation;
    if (delta <= 0 || std::abs(accumulator) < delta) {
        return 0;
    }
    const int steps = accumulator / delta;
    accumulator %= delta;
    return -steps;
}

}  // namespace vorn::gui::wx
